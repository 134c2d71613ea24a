#pragma once
// The GRM interpretation in the order the refraction dialog's "Build profiles"
// runs it, for the tests: automatic pairs, phantoming, tV, velocities, tG and
// depths of refractor 1 and, when an enabled shot carries code 3, refractor 2.

#include <algorithm>

#include "document/tomodocument.h"
#include "refraction/model/grm_functions.h"
#include "refraction/model/layer_velocities.h"
#include "refraction/model/phantoming.h"
#include "refraction/model/refraction_messages.h"
#include "refraction/model/refraction_tools.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/refractor_depths.h"

namespace grm_pipeline {

inline bool hasEnabledCode3(const RefractionData& data)
{
    return std::any_of(data.ttLayer.begin(), data.ttLayer.end(), [](const ShotLayerAssignment& e) {
        return e.enabled && std::find(e.layer.begin(), e.layer.end(), 3) != e.layer.end();
    });
}

// The pair, the branches, tAB and tV of the refractor whose picks carry `code`.
inline bool phantomAndTv(RefractionData& data, int code, int& direct, int& reverse, double& tAB,
                         RefractorLayer& layer, RefractionMessages& messages)
{
    if (!RefractionTools::autoSelectReciprocalShots(code, *data.document, data, direct, reverse))
        return false;
    if (!phantomLayer(data, code, direct, reverse, messages))
        return false;
    tAB = reciprocalTime(data, code, direct, reverse);
    return buildTv(data, code, tAB, layer.tV, layer.tVs, messages);
}

// False when a step failed (messages.failure says which) or no pair was found.
inline bool run(RefractionData& data, RefractionMessages& messages)
{
    RefractionResults& r = data.refractData;
    r.cData.assign(2, RefractorLayer());
    RefractorLayer& first = r.cData[0];
    double tAB = 0.0;
    if (!phantomAndTv(data, 2, data.indexA, data.indexR, tAB, first, messages))
        return false;
    r.v1 = meanLayerVelocity(data, 1, messages);
    if (!messages.failed())
        r.v2 = refractorVelocityFromTv(data, first.tV, messages);
    if (messages.failed())
        return false;
    RefractionTools::checkLayer2Velocity(r.v1, r.v2);
    if (!buildTg(data, 2, tAB, first.tV, first.tG, first.tGs, messages))
        return false;
    first.z = depthLayer2(first.tG, r.v2, r.v1, messages);

    if (!hasEnabledCode3(data))
        return true;
    RefractorLayer& second = r.cData[1];
    double tAB3 = 0.0;
    if (!phantomAndTv(data, 3, data.indexA_3, data.indexR_3, tAB3, second, messages))
        return false;
    r.v3 = refractorVelocityFromTv(data, second.tV, messages);
    if (messages.failed())
        return false;
    RefractionTools::checkLayer3Velocity(r.v2, r.v3);
    if (!buildTg(data, 3, tAB3, second.tV, second.tG, second.tGs, messages))
        return false;
    second.z = depthLayer3(second.tG, first.z, r.v2, r.v3, r.v1, messages);
    return true;
}

} // namespace grm_pipeline
