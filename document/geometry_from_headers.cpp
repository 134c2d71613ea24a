// Shots and geophone spreads derived from the positions in the trace headers.

#include <iostream>

#include "geometry_from_headers.h"
#include "tomodocument.h"

// receivers[i] is the receiver of trace i, which keeps spreads and per-receiver arrays in trace
// order.
GeophoneString receiversOfTraceSet(const TraceSet& set)
{
    GeophoneString receivers;
    receivers.reserve(set.traceSet.size());
    for (const SeismicTrace& trace : set.traceSet)
        receivers.push_back({trace.receiverX, trace.receiverZ});
    return receivers;
}

int matchingSpread(const std::vector<GeophoneString>& spreads, const GeophoneString& receivers)
{
    if (receivers.empty())
        return -1;
    for (std::size_t s = 0; s < spreads.size(); ++s) {
        const GeophoneString& spread = spreads[s];
        // The match is exact and position by position. The same x values in a different order, or
        // a different count, make a different spread.
        if (spread.size() != receivers.size())
            continue;
        bool same = true;
        for (std::size_t r = 0; r < spread.size() && same; ++r)
            same = spread[r].x == receivers[r].x;
        if (same)
            return static_cast<int>(s);
    }
    return -1;
}

int spreadForReceivers(std::vector<GeophoneString>& spreads, const GeophoneString& receivers)
{
    const int s = matchingSpread(spreads, receivers);
    if (s >= 0)
        return s;
    // The appended spread keeps the elevations of the first trace set that had these x positions;
    // later matches do not change them.
    spreads.push_back(receivers);
    return static_cast<int>(spreads.size()) - 1;
}

void TomoDocument::buildShotsFromHeaders()
{
    // Neither goephonesStringSet nor the record arrays is cleared here, so a second call appends
    // again. For example, trace sets 0 and 1 with identical receiver x values both get s = 0, and
    // the spread count grows by one, not two.
    for (std::size_t k = 0; k < traceSets.size(); ++k) {
        const std::vector<SeismicTrace>& traces = traceSets[k].traceSet;
        const GeophoneString receivers = receiversOfTraceSet(traceSets[k]);
        Pos2d source;
        // The source comes from the last trace's header. An empty trace set leaves source
        // default-constructed and gets an empty spread index of -1.
        if (!traces.empty())
            source = {traces.back().sourceX, traces.back().sourceZ};
        std::cout << "source: " << source.x << "\n***\n";

        const int s = spreadForReceivers(goephonesStringSet, receivers);
        std::cout << goephonesStringSet.size() << ' ' << s << ' ' << 0 << '\n';

        TravelTimeRecord shot;
        shot.indexStesa = s;
        shot.traceSetID = static_cast<int>(k);
        shot.shotPos2d = source;
        // One time per receiver, zero-filled, matching the spread's length.
        shot.ttMisurati.assign(receivers.size(), 0.0);
        shot.ttCalcolati.assign(receivers.size(), 0.0);
        ttArray.push_back(std::move(shot));

        AttenuationRecord attenuation(static_cast<unsigned int>(receivers.size()), logger);
        attenuation.indexStesa = s;
        attenuation.traceSetID = static_cast<int>(k);
        attenuation.shotPos2d = source;
        att_array.push_back(std::move(attenuation));
    }
}
