#pragma once
// The unified data format ".sgt" of travel-time inversion, as plain data:
//   N            the number of points (text after "#" is a comment)
//   N lines      "x z", or "x y z" (then y is left out: x is the place
//                along the line, z the elevation)
//   M            the number of measurements
//   M lines      "s g t": the points of the source and of the receiver,
//                counted from 1, and the time in seconds
// A comment line naming the columns before the measurements ("#s g t",
// "# g s t err") sets their order, other named columns are read as numbers
// and left out; without one the lines hold s, g and t. Blank lines and lines
// starting with "#" are comments anywhere.

#include <string>
#include <vector>

#include "document/records.h"

struct SgtMeasurement {
    int source = 0;    // index into SgtData::points, from 0
    int receiver = 0;  // index into SgtData::points, from 0
    double time = 0.0;  // s, greater than 0
};

struct SgtData {
    std::vector<Pos2d> points;
    std::vector<SgtMeasurement> measurements;  // in the file's order
};

// Reads the file exactly as written or refuses it: false, with the file, the
// line, the text found there and what was expected in error, for a count that
// is no whole number above 0, a point or measurement line missing or holding
// other than its numbers, a point index outside 1..N, a time that is not a
// number above 0, a second time for the same source and receiver, or
// anything but comments after the last measurement. Numbers are read with a
// decimal point (a lone decimal comma too), whatever the locale.
bool readSgt(const std::string& path, SgtData& data, std::string& error);
