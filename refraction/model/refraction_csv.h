#pragma once
// The refraction CSV: one row per receiver point of refractor 1's depth list
// with its position, both depths, tV and tG of both refractors and the layer
// velocities. Numbers with up to six significant digits and a decimal point
// whatever the user's locale; "NA" in a column whose list does not cover the
// depth list (a two-layer result has no refractor 2).

#include <string>

class RefractionData;

// The column names joined by the separator.
std::string refractionCsvHeader(const std::string& separator);

// Header and rows, each line ended by "\n". False, with a message naming the
// row, when the depth list has more entries than there are receiver points.
bool formatRefractionCsv(const RefractionData& data, const std::string& separator, std::string& text,
                         std::string& error);
