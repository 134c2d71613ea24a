#pragma once
// The layered starting velocity model: each layer gives three knots of a
// natural cubic velocity-depth curve, and a new working grid of the current
// grid's size is filled from the curve row by row.

#include <vector>

#include "document/records.h"

class TomoDocument;

struct VelocityKnot {
    double depth = 0.0;     // m below the topography
    double velocity = 0.0;  // m/s
};

// The layers whose top lies above their bottom (0 <= top < bottom), in order.
std::vector<VelocityLayer> validVelocityLayers(const std::vector<VelocityLayer>& layers);

// Top, middle and bottom knot (1 cm above the bottom) of every layer, in
// order. A knot that is not deeper than the one kept before it is dropped: a
// layer thinner than 2 cm would otherwise put its bottom knot above its middle.
std::vector<VelocityKnot> velocityKnots(const std::vector<VelocityLayer>& layers);

enum class StartingModelResult {
    Built,
    NoValidLayer,  // no layer with its top above its bottom
    NoGrid,        // no grid (or topography) to take the size from
    CurveFailed,   // the knots give no curve
    GridFailed,    // the new grid could not be built
};

// Builds the model from the valid layers. Only when the new grid exists does it
// replace the old one; then the valid layers become the document's
// velocityLayers, has_tomographic_info is cleared and the document is marked
// modified. On any other result the document is left as it was.
StartingModelResult buildLayeredStartingModel(TomoDocument& document, const std::vector<VelocityLayer>& layers);
