#pragma once
// "grid.xml": the grid's dimensions and its per-cell values, row by row
// (entry = column + row x col). A survey without a grid stores 0 rows and 0
// columns; such a member, or one whose grid has no cells, gives no grid.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "tomography/tomogrid.h"

class TomoDocument;
class XmlElement;
class XmlWriter;

struct GridValues {
    std::uint32_t righe = 0;
    std::uint32_t col = 0;
    std::uint32_t nV = 0;
    double aLato = 0.0;
    std::vector<double> velocities;  // slowness, s/m
    std::vector<bool> to_be_draw;
    std::vector<double> coef_attenuation;

    std::uint64_t cellCount() const { return std::uint64_t(righe) * col; }
    bool hasCells() const { return cellCount() > 0; }
};

// The values of the document's working grid; none without a grid.
GridValues gridValuesOf(const TomoDocument& document);

void save(XmlWriter& out, const GridValues& grid);
// Throws ProjectFormatError naming the key: lists shorter than the cells,
// a cell side or node count no grid can have.
void load(const XmlElement& root, GridValues& grid);

// Lays the stored grid under the document's topography and makes it the
// working grid (the information density is sized to its cells when a
// tomography result exists). False with a reason when it cannot be built,
// and false when `stop` was set before it was whole. `progress` is told as
// its rows are built.
bool placeGrid(TomoDocument& document, const GridValues& grid, std::string& error,
               const std::atomic<bool>* stop = nullptr, const GridBuildProgress& progress = {});
