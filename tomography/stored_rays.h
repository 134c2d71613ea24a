#pragma once
// Rays found by a trace, taken back without searching again: a project keeps
// the rays of its model, and the document gets them, with every value a
// trace derives from them (computed times and attenuation, ray hits,
// coverage), exactly as traceRaysThreaded would have given them.

#include <cstdint>
#include <string>
#include <vector>

class TomoDocument;
class TomoGrid;

// Identifies the model rays are traced through: the grid's shape, where its
// nodes lie, each cell's slowness, how many links join the nodes. A grid
// built again from what a project keeps of it gives the same print.
std::uint64_t tracedModelPrint(const TomoGrid& grid);

// Gives the document `rays` as traced through its working grid. Every ray is
// checked first: laid out as a trace lays them out (one per receiver of each
// shot with a spread, in shot order), from the shot's node to the receiver's,
// every step along a link of the grid. Otherwise false, the reason in
// `reason`, and the document is left as it was.
bool takeTracedRays(TomoDocument& doc, std::vector<std::vector<int>> rays, std::string& reason);
