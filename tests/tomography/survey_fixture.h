/*
 * Builds a small TomoDocument on flat ground for the tests. Set the fields of FlatSurvey, then
 * call build: it lays a zero-height line, a rows by cols grid whose slowness depends only on the
 * row, one geophone string at the receiver x values, and one zero-picked record per shot.
 */
#pragma once
// Small flat-ground surveys for the ray-tracing tests: grid x equals survey x.

#include <functional>
#include <vector>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

struct FlatSurvey {
    unsigned rows = 20, cols = 60, nV = 6;
    double side = 1.0;
    std::function<double(unsigned row)> slownessOfRow = [](unsigned) { return 1.0 / 1000.0; };
    std::vector<double> receivers;
    std::vector<double> shots;

    TomoDocument build() const
    {
        TomoDocument d(nullptr);
        auto* ground = new Splines::LinearSpline;
        // The ground runs 10 past each end of the grid, e.g. cols 60, side 1.0 gives -10 to 70.
        ground->build(std::vector<double>{-10.0, cols * side + 10.0}, std::vector<double>{0.0, 0.0});
        // topography takes ownership of ground; the grid below is built from the same spline.
        d.topography.reset(ground);
        std::vector<double> slowness;
        // Row-major: each row's slowness is repeated cols times.
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < cols; ++c)
                slowness.push_back(slownessOfRow(r));
        d.grid.reset(new TomoGrid(rows, cols, nV, side, slowness, *ground));
        GeophoneString spread;
        for (double x : receivers)
            spread.push_back({x, 0.0});
        d.goephonesStringSet.push_back(spread);
        for (double x : shots) {
            TravelTimeRecord shot;
            shot.indexStesa = 0;
            shot.shotPos2d = {x, 0.0};
            // One pick per receiver, so the records match the single string.
            shot.ttMisurati.assign(receivers.size(), 0.0);
            shot.ttCalcolati.assign(receivers.size(), 0.0);
            d.ttArray.push_back(shot);
        }
        return d;
    }
};

inline std::vector<double> evenlySpaced(double first, double step, int count)
{
    // evenlySpaced(0, 2, 3) gives 0, 2, 4; a count of zero or less gives an empty list.
    std::vector<double> xs;
    for (int i = 0; i < count; ++i)
        xs.push_back(first + step * i);
    return xs;
}
