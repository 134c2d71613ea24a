#pragma once
// The iso-value file: custom contour values as delimited text, one value per
// line ("1500,true" with "," as separator), ended by an empty line.

#include <set>
#include <string>
#include <vector>

// The file's text: the values ascending, each with the separator and "true",
// then one empty line. Numbers in the C notation whatever the user's locale,
// with as many digits as give the value back.
std::string formatIsovalueFile(const std::set<double>& values, const std::string& separator);

// The values of a file's text, in file order: the leading number of each
// line's first field (the line split at any character of the separator).
// Reading ends at the first line without a field. A first field that starts
// with no number gives NaN, so callers drop it with the values out of range.
std::vector<double> parseIsovalueFile(const std::string& text, const std::string& separator);
