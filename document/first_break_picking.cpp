// Automatic first-break picking of single traces and screening of a shot's
// picks by their apparent velocity.

#include "document/first_break_picking.h"
#include "document/onset_picking.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "document/tomodocument.h"

namespace {

constexpr double kAmplitudeWindowMs = 25.0;
constexpr double kStartingThreshold = 200.0;  // m/s
constexpr double kFastestVelocity = 4500.0;   // m/s

bool hasSlot(const std::vector<double>& list, std::size_t i) { return i < list.size(); }

}  // namespace

// No first arrival comes faster than the validation accepts: the search starts
// where the receiver's offset allows, so that a trigger transient at the start
// of a far trace is not taken for its first break.
std::size_t TomoDocument::earliestSample(unsigned int shotIndex, unsigned int traceIndex) const
{
    const TravelTimeRecord& shot = ttArray[shotIndex];
    if (shot.indexStesa < 0 || static_cast<std::size_t>(shot.indexStesa) >= goephonesStringSet.size())
        return 0;
    const GeophoneString& spread = goephonesStringSet[static_cast<std::size_t>(shot.indexStesa)];
    const SeismicTrace& trace = traceSets[shotIndex].traceSet[traceIndex];
    if (traceIndex >= spread.size())
        return 0;
    const double receiverX = spread[traceIndex].x;
    const double shotX = shot.shotPos2d.x;
    if (!std::isfinite(receiverX) || !std::isfinite(shotX) || receiverX == kUnsetDouble || shotX == kUnsetDouble)
        return 0;
    const double offset = std::abs(receiverX - shotX);
    const double first = (offset / kFastestVelocity - trace.delay) / trace.sampleInterval;
    if (!(first > 0.0) || !std::isfinite(first))
        return 0;
    return static_cast<std::size_t>(std::min(first, 1e9));
}

namespace {

}  // namespace

int energyRatioPick(std::vector<double> samples, double mean, unsigned int halfWidth)
{
    const std::size_t n = samples.size();
    const std::size_t N = halfWidth;
    std::vector<double> ratio(n, 0.0);
    for (std::size_t j = N; j + N < n; ++j) {
        double before = 0.0;
        for (std::size_t k = j - N; k <= j; ++k)
            before += (samples[k] - mean) * (samples[k] - mean);
        double after = 0.0;
        for (std::size_t k = j; k < j + N; ++k)
            after += (samples[k] - mean) * (samples[k] - mean);
        const double q = after / before;
        ratio[j] = std::abs(samples[j] - mean) * q * q * q;
    }
    int best = -1;
    double bestValue = 0.0;
    for (std::size_t j = 0; j < n; ++j)
        if (ratio[j] > bestValue) {  // false for NaN: a window on the mean never wins
            bestValue = ratio[j];
            best = static_cast<int>(j);
        }
    return best;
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
    double& pick = ttArray[shotIndex].ttMisurati[traceIndex];

    if (trace.waveType == 2) {
        // Horizontal pair: pick the difference of the two components, rebuilt every time.
        const std::size_t n = std::min(trace.samplesSX.size(), trace.samplesDX.size());
        trace.samples.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            trace.samples[k] = trace.samplesSX[k] - trace.samplesDX[k];
    }

    // A trace that was never filtered is picked on its recorded samples, and
    // so is one that was only gained: a gain cannot move the first break, but
    // it lifts the noise before it towards the arrival.
    const bool filtered = useFiltered && !trace.filtered.empty() && !isGainOf(trace.filtered, trace.samples);
    const std::vector<double>& signal = filtered ? trace.filtered : trace.samples;
    const double dt = trace.sampleInterval;
    const int p =
        (dt > 0.0 && dt < kUnsetDouble) ? firstBreakSample(signal, dt, earliestSample(shotIndex, traceIndex)) : -1;
    if (p < 0) {
        pick = kNoPick;
        return p;
    }

    // Same time base as mouse picks and amplitude windows: the delay is part of the time.
    pick = p * dt + trace.delay;

    const double windowEnd = std::trunc(p + kAmplitudeWindowMs / (dt * 1000.0));
    const std::size_t end = std::min(trace.samples.size(), static_cast<std::size_t>(std::max(0.0, windowEnd)));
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

namespace {

// A pick is out of line when its time lies far from the line its nearest
// neighbours along its side of the shot draw (a robust line, so that one or
// two wrong neighbours do not bend it). Such a pick is judged on its own: it
// is rejected and never raises the threshold, so that one wrong pick near
// the source cannot reject the right picks behind it. The neighbours are the
// picks as they came, before any was judged by its velocity, so no judgement
// cascades.
constexpr std::size_t kNeighbours = 3;        // on each side along the line
constexpr std::size_t kFewestNeighbours = 3;  // fewer cannot tell which pick is wrong
constexpr double kLineTolerance = 0.005;      // s
constexpr double kLineShare = 0.3;            // of the time the line gives
constexpr std::size_t kConfirming = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : 0.5 * (values[m - 1] + values[m]);
}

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

// How far pick k lies from the line of its neighbours (not yet found out of
// line themselves), in multiples of the tolerance; 0 when too few neighbours
// are there to tell.
double lineExcess(const std::vector<SidePick>& side, const std::vector<char>& out, std::size_t k)
{
    // The nearest neighbours on both sides along the line; at the far end of
    // the side, more of them on the one side there is. The source itself
    // (offset 0, time 0) lies on every first-arrival line: it stands in for
    // missing neighbours nearer the source.
    static const SidePick source{0, 0.0, 0.0};
    std::vector<const SidePick*> inner, outer;
    for (std::size_t j = k; j > 0 && inner.size() < 2 * kNeighbours; --j)
        if (!out[j - 1] && plausible(side[j - 1]))
            inner.push_back(&side[j - 1]);
    for (std::size_t j = k + 1; j < side.size() && outer.size() < 2 * kNeighbours; ++j)
        if (!out[j] && plausible(side[j]))
            outer.push_back(&side[j]);
    const bool nearSource = inner.size() < kNeighbours;
    if (nearSource)
        inner.push_back(&source);
    const std::size_t fromInner = std::min(inner.size(), std::max(kNeighbours, 2 * kNeighbours - outer.size()));
    // Near the source the line bends most (direct wave, then refractions):
    // there the source and the nearest picks draw it.
    const std::size_t fromOuter =
        std::min(outer.size(), nearSource ? kNeighbours : std::max(kNeighbours, 2 * kNeighbours - inner.size()));
    std::vector<const SidePick*> neighbours(inner.begin(), inner.begin() + static_cast<std::ptrdiff_t>(fromInner));
    neighbours.insert(neighbours.end(), outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(fromOuter));
    if (neighbours.size() < kFewestNeighbours + (nearSource ? 1 : 0))
        return 0.0;
    // Siegel's repeated median line: for each neighbour the median slope to
    // the others, the median of those, then the median intercept. It holds
    // while fewer than half the neighbours are wrong.
    std::vector<double> slopes, intercepts;
    for (const SidePick* a : neighbours) {
        std::vector<double> fromA;
        for (const SidePick* b : neighbours)
            if (b != a && b->offset != a->offset)
                fromA.push_back((b->time - a->time) / (b->offset - a->offset));
        if (!fromA.empty())
            slopes.push_back(median(fromA));
    }
    if (slopes.empty())
        return 0.0;
    const double slope = median(slopes);
    for (const SidePick* p : neighbours)
        intercepts.push_back(p->time - slope * p->offset);
    const double expected = median(intercepts) + slope * side[k].offset;
    return std::abs(side[k].time - expected) / std::max(kLineTolerance, kLineShare * std::abs(expected));
}

// The picks out of line, the worst first: once it is set aside it no longer
// bends the line its neighbours are judged by, so that right picks next to
// wrong ones stay in line.
std::vector<char> picksOutOfLine(const std::vector<SidePick>& side)
{
    std::vector<char> out(side.size(), 0);
    for (;;) {
        std::size_t worst = side.size();
        double worstExcess = 1.0;
        for (std::size_t k = 0; k < side.size(); ++k) {
            if (out[k])
                continue;
            const double excess = lineExcess(side, out, k);
            if (excess > worstExcess) {
                worstExcess = excess;
                worst = k;
            }
        }
        if (worst == side.size())
            return out;
        out[worst] = 1;
    }
}

// The apparent velocity the picks further out along the side bear out: the
// median of the next few that the validation could accept, or infinity when
// fewer than two are there to tell. A threshold raised by a pick faster than
// this would reject the right picks behind a wrong one.
double confirmedVelocity(const std::vector<SidePick>& side, std::size_t k)
{
    std::vector<double> velocities;
    for (std::size_t j = k + 1; j < side.size() && velocities.size() < kConfirming; ++j)
        if (plausible(side[j]))
            velocities.push_back(side[j].offset / side[j].time);
    return velocities.size() >= 2 ? median(velocities) : std::numeric_limits<double>::infinity();
}

void rejectPick(TomoDocument& doc, unsigned int shotIndex, std::size_t receiver, double offset, double time)
{
    std::cout << offset << " " << time << " " << offset / time << " - Rejected" << std::endl;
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

void TomoDocument::validatePicks(unsigned int shotIndex)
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
    // outward and the ones accepted so far. Never picked, no pick and rejected
    // slots carry no time to judge.
    struct Side {
        double threshold = kStartingThreshold;
        std::vector<SidePick> picks;
        std::vector<char> outOfLine;
        std::size_t next = 0;
    } right, left;
    auto sideOf = [&](std::size_t i) -> Side& { return spread[i].x - sx > 0.0 ? right : left; };
    for (std::size_t i : order)
        if (shot.ttMisurati[i] > 0.0)
            sideOf(i).picks.push_back({i, std::abs(spread[i].x - sx), shot.ttMisurati[i]});
    right.outOfLine = picksOutOfLine(right.picks);
    left.outOfLine = picksOutOfLine(left.picks);

    for (std::size_t i : order) {
        const double t = shot.ttMisurati[i];
        if (!(t > 0.0))
            continue;
        Side& side = sideOf(i);
        const std::size_t k = side.next++;
        const double d = spread[i].x - sx;
        const double v = std::abs(d / t);
        std::cout << d << " " << t << " " << d / t << std::endl;
        if (v < side.threshold || v > kFastestVelocity || side.outOfLine[k]) {
            rejectPick(*this, shotIndex, i, d, t);
            continue;
        }
        const double raised = 0.5 * std::min(v, confirmedVelocity(side.picks, k));
        if (raised > side.threshold)
            side.threshold = raised;
    }
}

