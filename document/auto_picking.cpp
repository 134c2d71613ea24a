// Automatic first-break picking of single traces.

#include "document/picking/arrival_curve.h"
#include "document/picking/onset_picking.h"
#include "document/picking/picking_trace.h"
#include "document/picking/shot_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "document/tomodocument.h"

namespace {

constexpr double kAmplitudeWindowMs = 25.0;

bool hasSlot(const std::vector<double>& list, std::size_t i) { return i < list.size(); }

}  // namespace

// The validation rejects a pick faster than 4500 m/s offset/time, so the
// search for a pick that can be kept starts where the receiver's offset
// allows it, and a trigger transient at the start of a far trace is not taken
// for its first break. Over faster ground (bedrock) a far trace's first
// arrival lies before this sample and no kept pick can be right there; a
// search from the record's first sample would find it only for the
// validation to reject it, and on low-frequency noise it takes swells of the
// noise before the arrival. Nothing arrives before the source's instant
// either, whatever the geometry: a record that starts before it (negative
// delay) is searched from that instant on. Without the receiver's position
// nothing says it lies near the source, and the search starts a detector
// window after that instant: a rise in the first samples has no past to be
// judged against, and a trigger's burst there would pass for every trace's
// first break.
std::size_t TomoDocument::earliestSample(unsigned int shotIndex, unsigned int traceIndex) const
{
    const SeismicTrace& trace = traceSets[shotIndex].traceSet[traceIndex];
    const double dt = trace.sampleInterval;
    double first = -trace.delay / dt;
    // The sample at the source's instant, within rounding of the delay.
    first = std::ceil(first - 1e-9);
    const TravelTimeRecord* shot = shotIndex < ttArray.size() ? &ttArray[shotIndex] : nullptr;
    bool placed = false;
    if (shot && shot->indexStesa >= 0 && static_cast<std::size_t>(shot->indexStesa) < goephonesStringSet.size()) {
        const GeophoneString& spread = goephonesStringSet[static_cast<std::size_t>(shot->indexStesa)];
        const double receiverX = traceIndex < spread.size() ? spread[traceIndex].x : kUnsetDouble;
        const double shotX = shot->shotPos2d.x;
        placed = std::isfinite(receiverX) && std::isfinite(shotX) && receiverX != kUnsetDouble && shotX != kUnsetDouble;
        if (placed)
            first = std::max(first, std::trunc((std::abs(receiverX - shotX) / kFastestVelocity - trace.delay) / dt));
    }
    if (!placed)
        first = std::max(first, 0.0) + std::ceil(picking::kWindowSeconds / dt - 1e-9);
    if (!(first > 0.0) || !std::isfinite(first))
        return 0;
    return static_cast<std::size_t>(std::min(first, 1e18));
}

namespace {

// A trace that was never filtered is picked on its recorded samples, and so
// is one that was only gained: a gain cannot move the first break, but it
// lifts the noise before it towards the arrival. `recorded` is the trace's
// samples, or the difference of a horizontal pair.
const std::vector<double>& pickedSignal(const SeismicTrace& trace, const std::vector<double>& recorded, int useFiltered)
{
    const bool filtered = useFiltered && !trace.filtered.empty() && !isGainOf(trace.filtered, recorded);
    return filtered ? trace.filtered : recorded;
}

bool timed(const SeismicTrace& trace) { return trace.sampleInterval > 0.0 && trace.sampleInterval < kUnsetDouble; }

// Timings compared bit for bit: a delay that is not a number is the same
// delay as long as it stays.
bool sameTiming(const std::vector<TraceTiming>& a, const std::vector<TraceTiming>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TraceTiming)) == 0);
}

}  // namespace

const ShotContext& TomoDocument::shotPickingContext(unsigned int shotIndex, int useFiltered) const
{
    const TraceSet& set = traceSets[shotIndex];
    const std::vector<SeismicTrace>& traces = set.traceSet;
    // Sampling and geometry are read afresh each time (a few numbers a
    // trace); the samples only when the set's revision changed.
    std::vector<TraceTiming> timing(traces.size());
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const bool isTimed = timed(traces[i]);
        timing[i] = {isTimed ? traces[i].sampleInterval : 0.0, traces[i].delay,
                     isTimed ? earliestSample(shotIndex, static_cast<unsigned int>(i)) : 0};
    }
    const int choice = useFiltered ? 1 : 0;
    PickingMemo& memo = set.pickingMemo;
    if (memo.revision == set.revision && memo.useFiltered == choice && sameTiming(memo.timing, timing))
        return memo.context;

    std::vector<std::vector<double>> pairDifferences(traces.size());
    std::vector<ShotTrace> shot(traces.size());
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const SeismicTrace& trace = traces[i];
        // A horizontal pair not yet picked holds no difference yet.
        if (trace.waveType == 2)
            pairDifferences[i] = trace.pairDifference();
        shot[i].samples = &pickedSignal(trace, trace.waveType == 2 ? pairDifferences[i] : trace.samples, choice);
        shot[i].dt = timing[i].dt;
        shot[i].delay = timing[i].delay;
        shot[i].earliest = timing[i].earliest;
    }
    memo.context = shotContext(shot);
    memo.revision = set.revision;
    memo.useFiltered = choice;
    memo.timing = std::move(timing);
    memo.automatic.assign(traces.size(), 0.0);
    ++memo.refreshes;
    return memo.context;
}

// What the shot's other traces tell about this one (see shot_context.h).
TraceContext TomoDocument::pickingContext(unsigned int shotIndex, unsigned int traceIndex, int useFiltered) const
{
    const ShotContext& context = shotPickingContext(shotIndex, useFiltered);
    const SeismicTrace& trace = traceSets[shotIndex].traceSet[traceIndex];
    const std::vector<double> difference = trace.waveType == 2 ? trace.pairDifference() : std::vector<double>();
    const TraceTiming& timing = traceSets[shotIndex].pickingMemo.timing[traceIndex];
    const ShotTrace entry{&pickedSignal(trace, trace.waveType == 2 ? difference : trace.samples, useFiltered),
                          timing.dt, timing.delay, timing.earliest};
    return traceContext(context, entry);
}

int TomoDocument::firstBreakOf(unsigned int shotIndex, unsigned int traceIndex, int useFiltered,
                               const std::vector<double>& whole, std::size_t end, std::size_t from) const
{
    const SeismicTrace& trace = traceSets[shotIndex].traceSet[traceIndex];
    if (!timed(trace))
        return -1;
    const std::vector<double>& wholeSignal = pickedSignal(trace, whole, useFiltered);
    const bool filtered = &wholeSignal != &whole;
    std::vector<double> cutSignal, cutRecorded;
    const bool cut = end < wholeSignal.size();
    if (cut) {
        cutSignal.assign(wholeSignal.begin(), wholeSignal.begin() + static_cast<std::ptrdiff_t>(end));
        if (filtered)
            cutRecorded.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min(end, whole.size())));
    }
    const std::vector<double>& signal = cut ? cutSignal : wholeSignal;
    const std::vector<double>& recorded = cut && filtered ? cutRecorded : whole;
    const double dt = trace.sampleInterval;
    const ShotContext& shot = shotPickingContext(shotIndex, useFiltered);
    const TraceTiming& timing = traceSets[shotIndex].pickingMemo.timing[traceIndex];
    // A record that ends before any wave could reach the receiver holds no
    // first break (a delay far before the source, an absurd interval).
    if (timing.earliest >= signal.size())
        return -1;
    const std::size_t earliest = std::max(timing.earliest, from);
    if (earliest >= signal.size())
        return -1;
    const TraceContext context = traceContext(shot, {&signal, timing.dt, timing.delay, earliest});
    int p = !filtered ? firstBreakSample(signal, dt, context) : filteredFirstBreakSample(signal, recorded, dt, context);
    if (p < 0 || static_cast<std::size_t>(p) >= signal.size())
        return -1;
    // An onset at or before the source's instant is no first arrival (no
    // wave crosses an offset in no time): the trace gets "no pick", never the
    // 0 that reads "never picked". (Storing the next sample's time instead
    // keeps a pick that the validation rejects at near receivers.)
    const double time = static_cast<double>(p) * dt + trace.delay;
    if (!std::isfinite(time) || !(time > 0.0))
        return -1;
    return p;
}

int TomoDocument::storePick(unsigned int shotIndex, unsigned int traceIndex, int p)
{
    SeismicTrace& trace = traceSets[shotIndex].traceSet[traceIndex];
    double& pick = ttArray[shotIndex].ttMisurati[traceIndex];
    if (p < 0) {
        pick = kNoPick;
        return p;
    }
    // Same time base as mouse picks and amplitude windows: the delay is part of the time.
    const double dt = trace.sampleInterval;
    pick = p * dt + trace.delay;
    std::vector<double>& automatic = traceSets[shotIndex].pickingMemo.automatic;
    if (traceIndex < automatic.size())
        automatic[traceIndex] = pick;

    const double windowEnd = std::trunc(p + kAmplitudeWindowMs / (dt * 1000.0));
    const std::size_t end = std::min(trace.samples.size(), static_cast<std::size_t>(std::max(0.0, std::min(windowEnd, 1e18))));
    std::vector<double> window;
    if (static_cast<std::size_t>(p) < end)
        window.assign(trace.samples.begin() + p, trace.samples.begin() + static_cast<std::ptrdiff_t>(end));
    if (shotIndex < att_array.size() && hasSlot(att_array[shotIndex].measured_amplitude, traceIndex)) {
        try {
            computeTraceAmplitude(shotIndex, traceIndex, window);
        } catch (const std::out_of_range&) {
            // A shot without a consistent trace set or spread keeps its pick, unmeasured.
            std::cerr << "[ERROR] Shot " << shotIndex << " has no amplitude for trace " << traceIndex << "."
                      << std::endl;
        }
    }
    return p;
}

int TomoDocument::autoPickTrace(unsigned int traceIndex, unsigned int shotIndex, int useFiltered)
{
    if (traceSets.empty()) {
        std::cerr << "[ERROR] No trace exists. " << std::endl;
        return -1;
    }
    if (shotIndex >= traceSets.size() || traceIndex >= traceSets[shotIndex].traceSet.size()) {
        std::cerr << "[ERROR] Trace " << traceIndex << " does not exist." << std::endl;
        return -1;
    }
    if (shotIndex >= ttArray.size() || !hasSlot(ttArray[shotIndex].ttMisurati, traceIndex)) {
        std::cerr << "[ERROR] Shot " << shotIndex << " has no pick for trace " << traceIndex << "." << std::endl;
        return -1;
    }
    SeismicTrace& trace = traceSets[shotIndex].traceSet[traceIndex];
    if (trace.waveType == 2) {
        // Horizontal pair: pick the difference of the two components, rebuilt every time.
        trace.samples = trace.pairDifference();
    }
    return storePick(shotIndex, traceIndex, firstBreakOf(shotIndex, traceIndex, useFiltered, trace.samples));
}
