#pragma once
// Writes the link graph of a grid to a binary file so that other programs can
// solve the same shortest-path problem: int64 node count, int64 link count,
// int64 link start per node (count + 1), int32 link targets, float64 link times,
// all little-endian as on the machine that wrote them.

#include <string>

class TomoGrid;

bool writeGraphFile(const TomoGrid& grid, const std::string& path);
