// Automatic first-break picking of single traces and screening of a shot's
// picks by their apparent velocity.

#include "document/picking/arrival_curve.h"
#include "document/picking/onset_picking.h"
#include "document/picking/picking_trace.h"
#include "document/picking/shot_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "document/tomodocument.h"

namespace {

constexpr double kAmplitudeWindowMs = 25.0;
constexpr double kStartingThreshold = 200.0;  // m/s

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
                               const std::vector<double>& recorded) const
{
    const SeismicTrace& trace = traceSets[shotIndex].traceSet[traceIndex];
    if (!timed(trace))
        return -1;
    const std::vector<double>& signal = pickedSignal(trace, recorded, useFiltered);
    const double dt = trace.sampleInterval;
    const ShotContext& shot = shotPickingContext(shotIndex, useFiltered);
    const TraceTiming& timing = traceSets[shotIndex].pickingMemo.timing[traceIndex];
    // A record that ends before any wave could reach the receiver holds no
    // first break (a delay far before the source, an absurd interval).
    if (timing.earliest >= signal.size())
        return -1;
    const TraceContext context = traceContext(shot, {&signal, timing.dt, timing.delay, timing.earliest});
    int p = &signal == &recorded ? firstBreakSample(signal, dt, context)
                                 : filteredFirstBreakSample(signal, recorded, dt, context);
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

namespace {

struct SidePick {
    std::size_t receiver;
    double offset;  // m, unsigned
    double time;    // s
};

bool plausible(const SidePick& pick)
{
    return pick.offset > 0.0 && std::isfinite(pick.offset) && std::isfinite(pick.time) &&
           pick.offset / pick.time <= kFastestVelocity;
}

// The travel-time curve the side's plausible picks draw (see
// arrival_curve.h), per pick: whether it lies on it (picks that cannot lie
// on any, too fast or not finite, do not) and the curve's apparent velocity
// there (0 where no curve was drawn).
struct SideCurve {
    std::vector<char> on;
    std::vector<double> velocity;  // m/s
};

SideCurve sideCurve(const std::vector<SidePick>& side)
{
    std::vector<CurvePoint> points;
    std::vector<std::size_t> index;
    for (std::size_t k = 0; k < side.size(); ++k)
        if (plausible(side[k])) {
            points.push_back({side[k].offset, side[k].time});
            index.push_back(k);
        }
    const ArrivalCurve curve = fitArrivalCurve(points);
    SideCurve result{std::vector<char>(side.size(), 0), std::vector<double>(side.size(), 0.0)};
    for (std::size_t k = 0; k < index.size(); ++k) {
        result.on[index[k]] = curve.on[k];
        if (curve.expected.empty())
            continue;
        // The mean velocity from the source, never above that of the curve's
        // stretch there: near the source a stretch's small intercept would
        // make it many times too fast (and a line passing under the source
        // gives no mean velocity there).
        double velocity = std::numeric_limits<double>::infinity();
        if (curve.expected[k] > 0.0)
            velocity = side[index[k]].offset / curve.expected[k];
        if (curve.slowness[k] > 0.0)
            velocity = std::min(velocity, 1.0 / curve.slowness[k]);
        result.velocity[index[k]] = std::isfinite(velocity) ? velocity : 0.0;
    }
    return result;
}

void rejectPick(TomoDocument& doc, unsigned int shotIndex, std::size_t receiver, double offset, double time,
                std::ostream& out)
{
    out << offset << " " << time << " " << offset / time << " - Rejected" << std::endl;
    doc.ttArray[shotIndex].ttMisurati[receiver] = kRejectedPick;
    if (shotIndex < doc.att_array.size() && hasSlot(doc.att_array[shotIndex].measured_amplitude, receiver)) {
        try {
            doc.setMeasuredAmplitude(shotIndex, static_cast<unsigned int>(receiver), kRejectedPick);
        } catch (const std::out_of_range&) {
            std::cerr << "[ERROR] Shot " << shotIndex << " has no amplitude for receiver " << receiver << "."
                      << std::endl;
        }
    }
}

}  // namespace

void TomoDocument::validatePicks(unsigned int shotIndex) { validatePicks(shotIndex, std::cout); }

void TomoDocument::validatePicks(unsigned int shotIndex, std::ostream& out)
{
    if (shotIndex >= ttArray.size())
        return;
    TravelTimeRecord& shot = ttArray[shotIndex];
    if (shot.indexStesa < 0 || static_cast<std::size_t>(shot.indexStesa) >= goephonesStringSet.size())
        return;
    const GeophoneString& spread = goephonesStringSet[static_cast<std::size_t>(shot.indexStesa)];
    const std::size_t n = std::min(spread.size(), shot.ttMisurati.size());
    const double sx = shot.shotPos2d.x;

    // Outward from the source; of equal offsets the later receiver comes first.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = std::abs(spread[i].x - sx);
        auto at = std::find_if(order.begin(), order.end(),
                               [&](std::size_t o) { return !(std::abs(spread[o].x - sx) < d); });
        order.insert(at, i);
    }

    // Each side of the source is judged on its own: its threshold, its picks
    // outward and which of them lie on the side's travel-time curve. Never
    // picked, no pick and rejected slots carry no time to judge.
    struct Side {
        double threshold = kStartingThreshold;
        std::vector<SidePick> picks;
        SideCurve curve;
        std::size_t next = 0;
    } right, left;
    auto sideOf = [&](std::size_t i) -> Side& { return spread[i].x - sx > 0.0 ? right : left; };
    for (std::size_t i : order)
        if (shot.ttMisurati[i] > 0.0)
            sideOf(i).picks.push_back({i, std::abs(spread[i].x - sx), shot.ttMisurati[i]});
    right.curve = sideCurve(right.picks);
    left.curve = sideCurve(left.picks);

    for (std::size_t i : order) {
        const double t = shot.ttMisurati[i];
        if (std::isnan(t)) {
            // Not a number is no time at all (a pick made from a delay that was none).
            rejectPick(*this, shotIndex, i, spread[i].x - sx, t, out);
            continue;
        }
        if (!(t > 0.0))
            continue;
        Side& side = sideOf(i);
        const std::size_t k = side.next++;
        const double d = spread[i].x - sx;
        const double v = std::abs(d / t);
        out << d << " " << t << " " << d / t << std::endl;
        // A pick off the curve is rejected on its own and sets no threshold,
        // so that a wrong pick cannot reject the right ones behind it. Where
        // the side's curve is drawn, a kept pick sets the threshold to half
        // the curve's velocity where it lies, which a pick's small error near
        // the source does not double, and which falls where the ground slows
        // along the line (the fastest seen nearer would reject the far
        // picks); elsewhere a kept pick raises it with its own velocity.
        if (v < side.threshold || v > kFastestVelocity || !side.curve.on[k]) {
            rejectPick(*this, shotIndex, i, d, t, out);
            continue;
        }
        const double along = side.curve.velocity[k];
        if (along > 0.0)
            side.threshold = std::max(kStartingThreshold, 0.5 * along);
        else if (0.5 * v > side.threshold)
            side.threshold = 0.5 * v;
    }
}

