#pragma once
// A model on the document's grid as a run leaves it, for the project
// benches: the grid's slowness varied cell by cell, its link times scaled
// from the model before, and its rays traced through that grid.

#include <cmath>
#include <memory>
#include <vector>

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

namespace bench {

inline void giveModelWithRays(TomoDocument& doc)
{
    std::vector<double> slowness = doc.grid->slownessVector();
    for (std::size_t i = 0; i < slowness.size(); ++i)
        slowness[i] *= 1.0 + 0.1 * std::sin(double(i));
    doc.grid.reset(new TomoGrid(doc.grid->withSlowness(slowness)));
    doc.has_tomographic_info = true;
    doc.resizeInfoDensity();
    doc.traceRaysThreaded();
}

}  // namespace bench
