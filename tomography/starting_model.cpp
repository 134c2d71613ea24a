/*
 * Builds a layered starting model: layers with 0 <= top < bottom are kept, turned into knots of
 * increasing depth, and fitted with a cubic velocity-depth curve. A new grid of the old grid's
 * size is then built from the document's topography and that curve. The document changes only
 * after every step has succeeded.
 */
#include "tomography/starting_model.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

std::vector<VelocityLayer> validVelocityLayers(const std::vector<VelocityLayer>& layers)
{
    std::vector<VelocityLayer> valid;
    for (const VelocityLayer& layer : layers)
        if (layer.topDepth >= 0.0 && layer.topDepth < layer.bottomDepth)
            valid.push_back(layer);
    return valid;
}

std::vector<VelocityKnot> velocityKnots(const std::vector<VelocityLayer>& layers)
{
    std::vector<VelocityKnot> knots;
    auto add = [&knots](double depth, double velocity) {
        // A knot must lie deeper than the last kept one. For example, a layer from 0 to 0.01 m
        // gives knots at 0, 0.005 and 0; the last is dropped.
        if (knots.empty() || depth > knots.back().depth)
            knots.push_back({depth, velocity});
    };
    for (const VelocityLayer& l : layers) {
        add(l.topDepth, l.topVelocity);
        add((l.topDepth + l.bottomDepth) / 2.0, (l.topVelocity + l.bottomVelocity) / 2.0);
        add(l.bottomDepth - 0.01, l.bottomVelocity);
    }
    return knots;
}

StartingModelResult buildLayeredStartingModel(TomoDocument& document, const std::vector<VelocityLayer>& layers)
{
    const std::vector<VelocityLayer> valid = validVelocityLayers(layers);
    if (valid.empty())
        return StartingModelResult::NoValidLayer;
    const TomoGrid* old = document.grid.get();
    if (old == nullptr || old->cells.empty() || document.topography == nullptr)
        return StartingModelResult::NoGrid;

    std::vector<double> depths, velocities;
    for (const VelocityKnot& knot : velocityKnots(valid)) {
        depths.push_back(knot.depth);
        velocities.push_back(knot.velocity);
    }
    Splines::CubicSpline curve("CubicSpline");
    try {
        curve.build(depths, velocities);
    } catch (const std::invalid_argument&) {
        return StartingModelResult::CurveFailed;
    }

    std::unique_ptr<TomoGrid> fresh;
    try {
        fresh = std::make_unique<TomoGrid>(old->righe, old->col, old->nV, old->aLato, *document.topography, curve);
    } catch (const std::exception&) {
        return StartingModelResult::GridFailed;
    }
    // The grid constructors catch their own size and allocation failures and leave the cells
    // empty, so an empty grid is a failure too.
    if (fresh->cells.empty())
        return StartingModelResult::GridFailed;

    // The old grid is freed only here, and `old` must not be used afterwards.
    document.grid.reset(fresh.release());
    document.velocityLayers = valid;
    document.has_tomographic_info = false;
    document.modified = true;
    return StartingModelResult::Built;
}
