// First-arrival amplitudes, their decay along the spread, and the signal
// frequency of the attenuation inversion.

#include <algorithm>
#include <cmath>
#include <complex>
#include <iostream>
#include <limits>

#include "document/tomodocument.h"
#include "signal/fft.h"

namespace {

// Amplitudes are taken below this frequency, where the first arrival lives.
constexpr double kHighestAmplitudeFrequency = 150.0;
// Window length used by resizeSamplingWindows for receivers that gain an entry;
// computeAmplitudeSpectra overwrites it per measured receiver with the window it actually used.
constexpr double kDefaultSamplingWindowMs = 25.0;
// Frequency recorded for an amplitude typed in directly rather than measured, so that receiver
// still counts in the computeQFrequency average when its amplitude is positive.
constexpr double kDirectAmplitudeFrequency = 50.0;

// After this, considerNearest adopts a receiver only if its distance is below kUnsetDouble, so the
// record has no reference until a candidate passes that test.
void clearNearest(AttenuationRecord& record)
{
    record.nearestTrace = -1;
    record.nearestDistance = kUnsetDouble;
    record.nearestAmplitude = kUnsetDouble;
}

// The negated comparison rejects NaN as well as negative distances. Strict less-than keeps the
// first of equally distant receivers, which is the lowest index in the ascending loops that call
// this. Callers keep receiver inside measured_amplitude.
void considerNearest(AttenuationRecord& record, unsigned int receiver, double distance, bool allowAtShot)
{
    if (!(distance >= 0.0) || (!allowAtShot && distance == 0.0))
        return;
    if (distance < record.nearestDistance) {
        record.nearestDistance = distance;
        record.nearestTrace = static_cast<int>(receiver);
        record.nearestAmplitude = record.measured_amplitude[receiver];
    }
}

}  // namespace

void AttenuationRecord::setSamplingWindow(unsigned int receiver, double windowMs)
{
    if (receiver < sampling_window.size())
        sampling_window[receiver] = windowMs;
}

void AttenuationRecord::resizeSamplingWindows()
{
    sampling_window.resize(measured_amplitude.size(), kDefaultSamplingWindowMs);
}

// Keeps the largest normalised bin magnitude below both Nyquist and 150 Hz, and that bin's
// frequency. For example, n = 256 at 1000 Hz gives bins 3.906 Hz apart: k = 38 (148.4 Hz) is the
// last one read, and k = 39 (152.3 Hz) stops the scan. The DC bin is included, and the first bin
// with the maximum wins ties.
void AttenuationRecord::amplitudeSpectrum(unsigned int receiver, std::vector<double> window, double samplingFrequency)
{
    ComplexSequence X;
    fftTrace(window, X);
    const double n = static_cast<double>(X.size());
    double amplitude = 0.0;
    double dominant = 0.0;
    for (std::size_t k = 0; static_cast<double>(k) < n / 2.0; ++k) {
        const double frequency = static_cast<double>(k) * samplingFrequency / n;
        if (frequency >= kHighestAmplitudeFrequency)
            break;
        const double magnitude = std::abs(X[k]) / n;
        if (magnitude > amplitude) {
            amplitude = magnitude;
            dominant = frequency;
        }
    }
    checkedAt(measured_amplitude, receiver) = amplitude;
    checkedAt(freqs, receiver) = dominant;
}

// Returns false when there is no usable reference, in which case only the zeroing of receivers
// without amplitude has happened.
bool AttenuationRecord::computeDecay()
{
    attenuation.resize(measured_amplitude.size(), 0.0);
    // Receivers without an amplitude have no decay: 0 keeps them out of the
    // inversion (a stale value would still be read there).
    for (std::size_t i = 0; i < measured_amplitude.size(); ++i)
        if (!(measured_amplitude[i] > 0.0))
            attenuation[i] = 0.0;

    // The reference counts only if its index is inside the amplitudes and its own amplitude is
    // positive, because its amplitude is the numerator of every decay.
    const bool hasNearest = nearestTrace >= 0 && static_cast<std::size_t>(nearestTrace) < measured_amplitude.size() &&
                            measured_amplitude[static_cast<std::size_t>(nearestTrace)] > 0.0;
    if (!hasNearest)
        return false;

    const double reference = measured_amplitude[static_cast<std::size_t>(nearestTrace)];
    // Distances come from record.receivers, which computeTraceAmplitude fills, so only receivers
    // present in both vectors get a decay.
    const std::size_t n = std::min(measured_amplitude.size(), receivers.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!(measured_amplitude[i] > 0.0))
            continue;
        // Only receivers farther from the shot than the reference get a new decay. Those at or
        // nearer than it keep their stored value unless refreshNearestTrace zeroed them. For
        // example, a reference of 2.0 and a receiver of 0.2 give 20·log10(10) = 20 dB, and a
        // receiver louder than the reference gives a negative decay.
        if (std::abs(shotPos2d.x - receivers[i].x) > nearestDistance) {
            const double decay = 20.0 * std::log10(reference / measured_amplitude[i]);
            // The NaN is reported on stderr and is still stored.
            if (std::isnan(decay))
                std::cerr << "nan";
            attenuation[i] = decay;
        }
    }
    return true;
}

double TomoDocument::geophoneX(unsigned int spread, unsigned int receiver)
{
    return checkedAt(getGeophoneString(spread), receiver).x;
}

// Rebuilds the shot's reference from its spread's x positions and copies each position into the
// matching trace's receiverX, which findNearestTraces reads later.
void TomoDocument::refreshNearestTrace(unsigned int shot, bool allowAtShot)
{
    AttenuationRecord& record = attenuationRecord(shot);
    const TravelTimeRecord& tt = getTravelTimeRecord(shot);
    // Saved before clearing so that the previous reference distance can be compared with the new
    // one after the scan.
    const double previousNearest = record.nearestDistance;
    clearNearest(record);
    // Without a valid spread the record stays with no reference, and computeDecay will then return
    // false.
    if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= goephonesStringSet.size())
        return;
    const GeophoneString& spread = goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    // The trace set is optional: shots without one still get a reference, but no receiverX update.
    TraceSet* set = tt.traceSetID >= 0 && static_cast<std::size_t>(tt.traceSetID) < traceSets.size()
                        ? &traceSets[static_cast<std::size_t>(tt.traceSetID)]
                        : nullptr;
    const std::size_t n = std::min(record.measured_amplitude.size(), spread.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (!(record.measured_amplitude[k] > 0.0))
            continue;
        const double x = spread[k].x;
        if (set && k < set->traceSet.size())
            set->traceSet[k].receiverX = x;
        considerNearest(record, static_cast<unsigned int>(k), std::abs(tt.shotPos2d.x - x), allowAtShot);
    }
    // When the reference moved away from the shot, the receivers it passed
    // hold decays relative to a trace that is no longer the reference (the new
    // reference among them): they have no decay now.
    if (record.nearestDistance > previousNearest) {
        const std::size_t m = std::min(record.attenuation.size(), spread.size());
        for (std::size_t k = 0; k < m; ++k) {
            const double d = std::abs(tt.shotPos2d.x - spread[k].x);
            // For example, a reference moving from 5 m to 15 m zeroes receivers at distances in
            // (5, 15], the new reference included. Those beyond 15 m are recomputed by the
            // computeDecay call that follows.
            if (d > previousNearest && !(d > record.nearestDistance))
                record.attenuation[k] = 0.0;
        }
    }
}

// Measures one receiver's window, then recomputes the reference and every decay of the shot. It
// returns false when the shot has no traces or no valid reference is left.
bool TomoDocument::computeTraceAmplitude(unsigned int shot, unsigned int receiver, std::vector<double> window)
{
    const TravelTimeRecord& tt = getTravelTimeRecord(shot);
    AttenuationRecord& record = attenuationRecord(shot);
    // A shot read from a travel-time file has no traces to measure.
    if (tt.traceSetID < 0 || static_cast<std::size_t>(tt.traceSetID) >= traceSets.size() ||
        traceSets[static_cast<std::size_t>(tt.traceSetID)].traceSet.empty())
        return false;
    TraceSet& set = traceSets[static_cast<std::size_t>(tt.traceSetID)];
    // The first trace's interval serves the whole set. It is taken in seconds, matching the
    // ms-to-s conversion in computeAmplitudeSpectra, so 1/dt is the sampling rate in Hz.
    const double dt = set.traceSet[0].sampleInterval;
    record.amplitudeSpectrum(receiver, std::move(window), 1.0 / dt);
    if (tt.indexStesa >= 0) {
        // The whole spread is copied into the record because computeDecay measures distances from
        // record.receivers.
        record.receivers = getGeophoneString(static_cast<unsigned int>(tt.indexStesa));
        if (receiver < record.receivers.size() && receiver < set.traceSet.size())
            set.traceSet[receiver].receiverX = record.receivers[receiver].x;
    }
    // The new amplitude may be the nearest one, or may have removed it.
    refreshNearestTrace(shot, true);
    return record.computeDecay();
}

// Stores a given amplitude in place of a measured one and then runs the same reference and decay
// update as a measurement.
void TomoDocument::setMeasuredAmplitude(unsigned int shot, unsigned int receiver, double amplitude)
{
    AttenuationRecord& record = attenuationRecord(shot);
    checkedAt(record.measured_amplitude, receiver) = amplitude;
    checkedAt(record.freqs, receiver) = kDirectAmplitudeFrequency;
    refreshNearestTrace(shot, true);
    record.computeDecay();
}

// For each shot that has traces, cuts a window starting at each receiver's pick and measures its
// amplitude. The window length is stored on the document and on each measured receiver.
void TomoDocument::computeAmplitudeSpectra(double windowMs)
{
    samplingWindowMs = windowMs;
    for (std::size_t s = 0; s < ttArray.size() && s < att_array.size(); ++s) {
        const TravelTimeRecord& tt = ttArray[s];
        // Shots without traces (read from a travel-time file) have nothing to measure.
        if (tt.traceSetID < 0 || static_cast<std::size_t>(tt.traceSetID) >= traceSets.size())
            continue;
        const TraceSet& set = traceSets[static_cast<std::size_t>(tt.traceSetID)];
        if (set.traceSet.empty())
            continue;
        const double dt = set.traceSet[0].sampleInterval;
        if (!(dt > 0.0) || dt == kUnsetDouble)
            continue;
        const auto shot = static_cast<unsigned int>(s);
        // Window length in samples, for example 25 ms at dt = 0.0005 s gives 50 samples.
        const double length = std::trunc(windowMs / 1000.0 / dt);
        for (std::size_t i = 0; i < tt.ttMisurati.size(); ++i) {
            const auto receiver = static_cast<unsigned int>(i);
            // A record shorter than the picks (a damaged project) is measured as far as it goes.
            if (i >= att_array[s].measured_amplitude.size() || i >= att_array[s].freqs.size())
                break;
            const double pick = tt.ttMisurati[i];
            if (!(pick > 0.0)) {
                // Unpicked receivers get kNoPick through the direct setter, which also refreshes
                // the reference and the decays.
                setMeasuredAmplitude(shot, receiver, kNoPick);
                continue;
            }
            if (i >= set.traceSet.size())
                continue;
            const std::vector<double>& samples = set.traceSet[i].samples;
            // Each trace starts at its own delay (SEG-Y and SU carry one per trace).
            const double start = std::trunc((pick - set.traceSet[i].delay) / dt);
            std::vector<double> window;
            // A start outside the trace or a zero length leaves the window empty, and it is still
            // passed on for measurement.
            if (start >= 0.0 && start < static_cast<double>(samples.size()) && length > 0.0) {
                const auto from = static_cast<std::size_t>(start);
                // The window is clipped at the trace end, so late picks get shorter windows.
                const std::size_t count =
                    static_cast<std::size_t>(std::min(length, static_cast<double>(samples.size() - from)));
                window.assign(samples.begin() + static_cast<std::ptrdiff_t>(from),
                              samples.begin() + static_cast<std::ptrdiff_t>(from + count));
            }
            computeTraceAmplitude(shot, receiver, std::move(window));
            att_array[s].setSamplingWindow(receiver, windowMs);
        }
    }
}

// Sets Q_freq to the mean dominant frequency over every receiver with a positive frequency and
// amplitude, across all shots. It is -2.0 when there is none.
void TomoDocument::computeQFrequency()
{
    double sum = 0.0;
    std::size_t count = 0;
    for (const AttenuationRecord& record : att_array) {
        const std::size_t n = std::min(record.freqs.size(), record.measured_amplitude.size());
        for (std::size_t k = 0; k < n; ++k)
            if (record.freqs[k] > 0.0 && record.measured_amplitude[k] > 0.0) {
                sum += record.freqs[k];
                ++count;
            }
    }
    Q_freq = count > 0 ? sum / static_cast<double>(count) : -2.0;
}

// Unlike the per-shot methods, this method pairs shot s with traceSets[s] directly and relies on
// the receiverX values written earlier. It sets has_attenuation only from whether any trace set
// exists.
void TomoDocument::findNearestTraces()
{
    if (traceSets.empty()) {
        has_attenuation = false;
        return;
    }
    has_attenuation = true;
    // The loop stops at the shortest of the three arrays, so later shots keep their previous
    // reference.
    for (std::size_t s = 0; s < att_array.size() && s < ttArray.size() && s < traceSets.size(); ++s) {
        AttenuationRecord& record = att_array[s];
        const double shotX = ttArray[s].shotPos2d.x;
        const std::vector<SeismicTrace>& traces = traceSets[s].traceSet;
        clearNearest(record);
        // A receiver on the shot itself is saturated: never the reference here.
        const std::size_t n = std::min(traces.size(), record.measured_amplitude.size());
        for (std::size_t j = 0; j < n; ++j)
            if (record.measured_amplitude[j] > 0.0)
                considerNearest(record, static_cast<unsigned int>(j), std::abs(shotX - traces[j].receiverX), false);
    }
}
