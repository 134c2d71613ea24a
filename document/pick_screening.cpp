// The screening of a shot's automatic picks by their apparent velocity and
// the travel-time curve each side's picks draw; a pick it rejects as later
// than that curve is looked for again before it, one it rejects as earlier
// after it.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "document/picking/arrival_curve.h"
#include "document/picking/picking_trace.h"
#include "document/tomodocument.h"

namespace {

constexpr double kStartingThreshold = 200.0;  // m/s

bool hasSlot(const std::vector<double>& list, std::size_t i) { return i < list.size(); }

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
// on any, too fast or not finite, do not), the curve's apparent velocity
// there (0 where no curve was drawn) and whether the pick lies later than
// the curve.
struct SideCurve {
    std::vector<char> on;
    std::vector<double> velocity;  // m/s
    std::vector<char> late;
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
    SideCurve result{std::vector<char>(side.size(), 0), std::vector<double>(side.size(), 0.0),
                     std::vector<char>(side.size(), 0)};
    for (std::size_t k = 0; k < index.size(); ++k) {
        result.on[index[k]] = curve.on[k];
        if (curve.expected.empty())
            continue;
        result.late[index[k]] = side[index[k]].time > curve.expected[k];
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

// The screening's verdict on one pick: its receiver, signed offset (m) and
// time (s, not a number for no time at all), whether it is rejected and
// whether it lies later than its side's picks allow.
struct Verdict {
    std::size_t receiver;
    double offset;
    double time;
    bool rejected;
    bool late;
};

// The screening of the shot's picks, receiver by receiver outward from the
// source: a verdict on every pick that carries a time.
std::vector<Verdict> screened(const TravelTimeRecord& shot, const GeophoneString& spread)
{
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

    std::vector<Verdict> verdicts;
    for (std::size_t i : order) {
        const double t = shot.ttMisurati[i];
        const double d = spread[i].x - sx;
        if (std::isnan(t)) {
            // Not a number is no time at all (a pick made from a delay that was none).
            verdicts.push_back({i, d, t, true, false});
            continue;
        }
        if (!(t > 0.0))
            continue;
        Side& side = sideOf(i);
        const std::size_t k = side.next++;
        const double v = std::abs(d / t);
        // A pick off the curve is rejected on its own and sets no threshold,
        // so that a wrong pick cannot reject the right ones behind it. Where
        // the side's curve is drawn, a kept pick sets the threshold to half
        // the curve's velocity where it lies, which a pick's small error near
        // the source does not double, and which falls where the ground slows
        // along the line (the fastest seen nearer would reject the far
        // picks); elsewhere a kept pick raises it with its own velocity.
        if (v < side.threshold || v > kFastestVelocity || !side.curve.on[k]) {
            verdicts.push_back({i, d, t, true, v <= kFastestVelocity && (v < side.threshold || side.curve.late[k])});
            continue;
        }
        verdicts.push_back({i, d, t, false, false});
        const double along = side.curve.velocity[k];
        if (along > 0.0)
            side.threshold = std::max(kStartingThreshold, 0.5 * along);
        else if (0.5 * v > side.threshold)
            side.threshold = 0.5 * v;
    }
    return verdicts;
}

}  // namespace

// A pick later than its side's picks allow may be a stronger later wave's
// (an S, the direct wave past the crossover, ground roll) whose energy lifted
// the detector's bar over a weaker first arrival: the record is looked at
// again up to that pick, where nothing after it sets the bar, and an earlier
// pick found there takes its place. A pick earlier than its side allows (too
// fast, or ahead of the side's curve) is a swell of the noise or a transient
// the detector heard before the arrival: the record is looked at again from a
// detector window after it, where that swell counts as noise, and a later
// pick found there takes its place. Only picks made on the trace set as it
// stands (its picking memo is current) are looked for again, on the samples
// they were made on.
std::vector<std::size_t> TomoDocument::pickedAgain(unsigned int shotIndex, const std::vector<std::size_t>& late,
                                                   const std::vector<std::size_t>& early)
{
    std::vector<std::size_t> moved;
    if (shotIndex >= traceSets.size())
        return moved;
    const TraceSet& set = traceSets[shotIndex];
    const PickingMemo& memo = set.pickingMemo;
    if (memo.revision == 0 || memo.revision != set.revision || memo.timing.size() != set.traceSet.size())
        return moved;
    auto lookAgain = [&](std::size_t i, bool after) {
        // Only the picker's own picks: a pick set by hand stands as it is.
        if (i >= set.traceSet.size() || i >= memo.automatic.size() ||
            memo.automatic[i] != ttArray[shotIndex].ttMisurati[i])
            return;
        const SeismicTrace& trace = set.traceSet[i];
        const double dt = trace.sampleInterval;
        const double sample = (ttArray[shotIndex].ttMisurati[i] - trace.delay) / dt;
        if (!(dt > 0.0) || !(sample >= 1.0) || !(sample < static_cast<double>(trace.samples.size())))
            return;
        const auto at = static_cast<std::size_t>(std::lround(sample));
        const auto window = static_cast<std::size_t>(std::ceil(picking::kWindowSeconds / dt - 1e-9));
        const auto unsignedIndex = static_cast<unsigned int>(i);
        const int p = after ? firstBreakOf(shotIndex, unsignedIndex, memo.useFiltered, trace.samples,
                                           trace.samples.size(), at + window)
                            : firstBreakOf(shotIndex, unsignedIndex, memo.useFiltered, trace.samples, at);
        if (p >= 0 && (after ? static_cast<std::size_t>(p) > at : static_cast<std::size_t>(p) < at)) {
            storePick(shotIndex, unsignedIndex, p);
            moved.push_back(i);
        }
    };
    for (std::size_t i : late)
        lookAgain(i, false);
    for (std::size_t i : early)
        lookAgain(i, true);
    return moved;
}

void TomoDocument::validatePicks(unsigned int shotIndex) { validatePicks(shotIndex, std::cout); }

void TomoDocument::validatePicks(unsigned int shotIndex, std::ostream& out)
{
    if (shotIndex >= ttArray.size())
        return;
    TravelTimeRecord& shot = ttArray[shotIndex];
    if (shot.indexStesa < 0 || static_cast<std::size_t>(shot.indexStesa) >= goephonesStringSet.size())
        return;
    const GeophoneString& spread = goephonesStringSet[static_cast<std::size_t>(shot.indexStesa)];
    std::vector<Verdict> verdicts = screened(shot, spread);
    std::vector<std::size_t> late, early;
    for (const Verdict& v : verdicts)
        if (v.rejected && !std::isnan(v.time))
            (v.late ? late : early).push_back(v.receiver);
    const std::vector<std::size_t> moved = pickedAgain(shotIndex, late, early);
    if (!moved.empty()) {
        // Each pick found again is judged alone among the picks kept before,
        // which stay kept: wrong ones found again can neither draw a line of
        // their own nor reject the right ones.
        TravelTimeRecord judged = shot;
        for (const Verdict& v : verdicts)
            if (v.rejected)
                judged.ttMisurati[v.receiver] = kRejectedPick;
        for (std::size_t receiver : moved) {
            judged.ttMisurati[receiver] = shot.ttMisurati[receiver];
            const std::vector<Verdict> again = screened(judged, spread);
            judged.ttMisurati[receiver] = kRejectedPick;
            auto is = [&](const Verdict& v) { return v.receiver == receiver; };
            *std::find_if(verdicts.begin(), verdicts.end(), is) = *std::find_if(again.begin(), again.end(), is);
        }
    }
    for (const Verdict& v : verdicts) {
        if (!std::isnan(v.time))
            out << v.offset << " " << v.time << " " << v.offset / v.time << std::endl;
        if (!v.rejected)
            continue;
        out << v.offset << " " << v.time << " " << v.offset / v.time << " - Rejected" << std::endl;
        shot.ttMisurati[v.receiver] = kRejectedPick;
        if (shotIndex < att_array.size() && hasSlot(att_array[shotIndex].measured_amplitude, v.receiver)) {
            try {
                setMeasuredAmplitude(shotIndex, static_cast<unsigned int>(v.receiver), kRejectedPick);
            } catch (const std::out_of_range&) {
                std::cerr << "[ERROR] Shot " << shotIndex << " has no amplitude for receiver " << v.receiver << "."
                          << std::endl;
            }
        }
    }
}
