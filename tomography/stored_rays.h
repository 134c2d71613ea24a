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

// The link each step of `rays` took, as its place among the links of the
// node it leaves, found by the search's own rule for equal ways: exact only
// on the very grid the rays were searched through (a grid built again may
// differ in the last digits of its link times and break ties otherwise).
// False when a step follows no link of `grid`.
bool searchedLinks(const TomoGrid& grid, const std::vector<std::vector<int>>& rays,
                   std::vector<std::vector<std::uint16_t>>& links);

// Gives the document `rays` as traced through its working grid, each step
// along the link `links` names (as searchedLinks gives them). Every ray is
// checked first: laid out as a trace lays them out (one per receiver of each
// shot with a spread, in shot order), from the shot's node to the receiver's,
// every step along the named link of the grid, which leads to the step's
// node. Otherwise false, the reason in `reason`, and the document is left as
// it was. The document keeps the links with the rays.
bool takeTracedRays(TomoDocument& doc, std::vector<std::vector<int>> rays,
                    std::vector<std::vector<std::uint16_t>> links, std::string& reason);
