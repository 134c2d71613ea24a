#pragma once
// A synthetic line over a known model: a slow layer over a faster gradient
// with a buried slow block. The picks are the times of the forward solver on a
// grid twice as fine, with more nodes per side, than the one inverted.

#include <cmath>
#include <vector>

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

namespace synthetic {

// Velocity (m/s) at survey x and depth z (m).
inline double trueVelocity(double x, double depth)
{
    double v = depth < 4.0 ? 500.0 : 700.0 + 80.0 * (depth - 4.0);
    if (x >= 18.0 && x <= 28.0 && depth >= 6.0 && depth <= 10.0)
        v *= 0.8;
    return v;
}

inline TomoDocument lineDocument()
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k < 24; ++k)
        spread.push_back({2.0 * k, 0.0});
    doc.goephonesStringSet.push_back(spread);
    for (double x : {-1.0, 7.0, 15.0, 23.0, 31.0, 39.0, 47.0}) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = {x, 0.0};
        shot.ttMisurati.assign(spread.size(), 0.0);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
    return doc;
}

// 24 receivers 2 m apart on flat ground, a shot at every `shotEvery`-th
// receiver, no picks yet.
inline TomoDocument receiverLine(int shotEvery)
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k < 24; ++k)
        spread.push_back({2.0 * k, 0.0});
    doc.goephonesStringSet.push_back(spread);
    for (int k = 0; k < 24; k += shotEvery) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.shotPos2d = spread[std::size_t(k)];
        shot.ttMisurati.assign(spread.size(), 0.0);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
    return doc;
}

// The starting model on a grid of square cells covering the line.
inline void buildStartingGrid(TomoDocument& doc, double side, unsigned int rows, unsigned int nodesPerSide)
{
    doc.clearGrid();
    const double length = doc.prepareGridExtent();
    doc.buildGrid(static_cast<int>(std::ceil(length / side)), static_cast<int>(rows), side,
                  static_cast<int>(nodesPerSide));
}

// Survey x and depth of the centre of a cell (flat ground at elevation 0).
inline void cellCentre(const TomoDocument& doc, std::size_t cell, double& x, double& depth)
{
    const TomoGrid& g = *doc.grid;
    x = (double(cell % g.col) + 0.5) * g.aLato - doc.xOffset;
    depth = (double(cell / g.col) + 0.5) * g.aLato;
}

inline void setTrueModel(TomoDocument& doc)
{
    const TomoGrid& g = *doc.grid;
    std::vector<double> slowness(g.cells.size());
    for (std::size_t i = 0; i < slowness.size(); ++i) {
        double x, depth;
        cellCentre(doc, i, x, depth);
        slowness[i] = 1.0 / trueVelocity(x, depth);
    }
    doc.grid.reset(new TomoGrid(g.righe, g.col, g.nV, g.aLato, slowness, *doc.topography));
}

// The line with its picks and the starting model on 1 m cells.
inline TomoDocument pickedSurvey()
{
    TomoDocument fine = lineDocument();
    buildStartingGrid(fine, 0.5, 40, 5);
    setTrueModel(fine);
    fine.traceRaysThreaded();

    TomoDocument doc = lineDocument();
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        doc.ttArray[s].ttMisurati = fine.ttArray[s].ttCalcolati;
    buildStartingGrid(doc, 1.0, 20, 4);
    return doc;
}

// Amplitude decays growing with offset, so that the attenuation inversion runs too.
inline void addAttenuationData(TomoDocument& doc)
{
    const GeophoneString& spread = doc.goephonesStringSet[0];
    doc.att_array.clear();
    for (const TravelTimeRecord& shot : doc.ttArray) {
        AttenuationRecord record(static_cast<unsigned int>(spread.size()), nullptr);
        record.indexStesa = 0;
        record.shotPos2d = shot.shotPos2d;
        record.receivers = spread;
        for (std::size_t j = 0; j < spread.size(); ++j) {
            const double offset = std::abs(spread[j].x - shot.shotPos2d.x);
            record.measured_amplitude[j] = 1.0 / (1.0 + offset);
            record.attenuation[j] = 0.3 * offset;
            if (offset < record.nearestDistance) {
                record.nearestDistance = offset;
                record.nearestTrace = static_cast<int>(j);
            }
        }
        doc.att_array.push_back(record);
    }
    doc.has_attenuation = true;
}

inline double travelTimeRmse(const TomoDocument& doc)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (const TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t j = 0; j < shot.ttMisurati.size() && j < shot.ttCalcolati.size(); ++j)
            if (shot.ttMisurati[j] > 0.0) {
                const double d = shot.ttCalcolati[j] - shot.ttMisurati[j];
                sum += d * d;
                ++count;
            }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

}  // namespace synthetic
