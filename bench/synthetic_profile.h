#pragma once
// A 240 x 60 profile of 2.5 m cells (3 nodes per side) under a gently rolling
// ground: velocity growing with depth and waving along the line, every cell
// with the same information density.

#include <cmath>
#include <vector>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

namespace bench {

constexpr unsigned kProfileRows = 60, kProfileCols = 240;

inline void makeSyntheticProfile(TomoDocument& doc)
{
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{0.0, 300.0, 600.0}, std::vector<double>{100.0, 112.0, 95.0});
    std::vector<double> slowness;
    for (unsigned r = 0; r < kProfileRows; ++r)
        for (unsigned c = 0; c < kProfileCols; ++c)
            slowness.push_back(1.0 / (400.0 + 30.0 * r + 80.0 * std::sin(c * 0.05)));
    doc.grid.reset(new TomoGrid(kProfileRows, kProfileCols, 3, 2.5, slowness, ground));
    doc.xOffset = 1.0;
    doc.info_density.assign(std::size_t(kProfileRows) * kProfileCols, 3.0);
}

}  // namespace bench
