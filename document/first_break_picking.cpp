// Automatic first-break picking of single traces and screening of a shot's
// picks by their apparent velocity.

#include "document/first_break_picking.h"
#include "document/onset_picking.h"

#include <algorithm>
#include <cmath>
#include <iostream>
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

    double thresholdRight = kStartingThreshold;
    double thresholdLeft = kStartingThreshold;
    for (std::size_t i : order) {
        const double t = shot.ttMisurati[i];
        // Never picked, no pick and rejected slots carry no time to judge.
        if (!(t > 0.0))
            continue;
        const double d = spread[i].x - sx;
        const double v = std::abs(d / t);
        double& threshold = d > 0.0 ? thresholdRight : thresholdLeft;
        std::cout << d << " " << t << " " << d / t << std::endl;
        if (v < threshold || v > kFastestVelocity) {
            std::cout << d << " " << t << " " << d / t << " - Rejected" << std::endl;
            shot.ttMisurati[i] = kRejectedPick;
            if (shotIndex < att_array.size() && hasSlot(att_array[shotIndex].measured_amplitude, i)) {
                try {
                    setMeasuredAmplitude(shotIndex, static_cast<unsigned int>(i), kRejectedPick);
                } catch (const std::out_of_range&) {
                    std::cerr << "[ERROR] Shot " << shotIndex << " has no amplitude for receiver " << i << "."
                              << std::endl;
                }
            }
        } else if (0.5 * v > threshold) {
            threshold = 0.5 * v;
        }
    }
}
