#pragma once
// Whether refraction data still describe their document. Data read from a
// project or kept from an earlier survey state can name shots, picks or
// receiver points the document no longer has; the dialog and the computations
// index the document with them.

#include <cstddef>
#include <string>

class RefractionData;
struct RefractionResults;

// Every per-point list of the results (velocities, depths, tV, tG and their
// curves) is empty or holds `count` entries.
bool resultsSizedTo(const RefractionResults& results, std::size_t count);

// Why the data do not fit their document; empty when they do. Checked: one
// layer assignment per shot, each naming its own shot, codes 0 to 3, one code
// and one shift per pick, pair indexes -1 or naming a shot, two forward and
// two reverse branches over the survey's receiver points with one time per
// point, per-point results as long as the branches.
std::string refractionDataMismatch(const RefractionData& data);

// Codes, pairs and results cleared; branches and layer assignments rebuilt
// from the document.
void resetRefractionData(RefractionData& data);

// Makes the data fit their document before they are edited with it. An
// assignment of a shot without picks takes its shot's index (older projects
// left 0 there). When anything else does not fit, the data are reset as
// above; the reason is returned, empty when the data fitted.
std::string fitRefractionDataToDocument(RefractionData& data);
