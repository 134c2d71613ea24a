/*
 * Tests the attenuation analysis of TomoDocument and AttenuationRecord on hand-built one-shot
 * surveys. It covers the spectral amplitude of a window, the decay in dB against the nearest
 * receiver with an amplitude, spectra from windows starting at the picks, the Q frequency, and the
 * per-trace sampling windows. oneShotDocument lines up spread, trace set, travel-time record and
 * attenuation record at index 0, so the document's methods find each other's data. The expected
 * numbers follow one rule seen throughout: a window is zero-padded to a power of two N, and a
 * bin's amplitude is its magnitude divided by N. For example, 60 ones padded to 64 give 60/64 at 0
 * Hz.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/tomodocument.h"

namespace {

// One shot at x = 0 with receivers at the given positions, one trace each.
TomoDocument oneShotDocument(const std::vector<double>& receiverX, double dt = 0.00025, std::size_t samples = 2000)
{
    TomoDocument doc;
    GeophoneString spread;
    // Receivers sit at y = 0 and the shot at x = 0, so distances are just |x|.
    for (double x : receiverX)
        spread.push_back({x, 0.0});
    doc.goephonesStringSet.push_back(spread);
    TraceSet set;
    for (std::size_t i = 0; i < receiverX.size(); ++i) {
        SeismicTrace t;
        t.samples.assign(samples, 0.0);
        t.sampleInterval = dt;
        t.delay = 0.0;
        set.traceSet.push_back(t);
    }
    doc.traceSets.push_back(set);
    TravelTimeRecord tt;
    tt.indexStesa = 0;
    tt.traceSetID = 0;
    // Zero picks throughout. The tests overwrite them where a case needs picks.
    tt.ttMisurati.assign(receiverX.size(), 0.0);
    tt.ttCalcolati.assign(receiverX.size(), 0.0);
    doc.ttArray.push_back(tt);
    // Sized to the receiver count, so its per-trace vectors match the traces.
    AttenuationRecord att(static_cast<unsigned int>(receiverX.size()), nullptr);
    att.indexStesa = 0;
    att.traceSetID = 0;
    doc.att_array.push_back(att);
    return doc;
}

std::vector<double> constantWindow(double value, std::size_t n = 64) { return std::vector<double>(n, value); }

void expectFinite(const std::vector<double>& values)
{
    for (double v : values)
        EXPECT_TRUE(std::isfinite(v)) << v;
}

}  // namespace

// 4000/128 = 31.25 Hz per bin. Bin 4 is 125 Hz and bin 5 is 156.25 Hz, so only bins 0 to 4 count.
// The 1000 Hz line on bin 32 is ignored, and the weak line wins at 3 × 31.25 = 93.75 Hz. Leakage
// from the truncated 100-sample window keeps its amplitude off an exact value, hence the bounds.
TEST(AmplitudeSpectrum, ScansOnlyBinsBelow150Hz)
{
    // 100 samples at 4000 Hz are padded to 128: bins 31.25 Hz apart, bins 0..4 scanned.
    AttenuationRecord record(1, nullptr);
    std::vector<double> w(100);
    for (std::size_t i = 0; i < w.size(); ++i)  // a strong 1000 Hz line and a weak one on bin 3
        w[i] = 5.0 * std::sin(2 * M_PI * 32.0 * i / 128.0) + 1.0 * std::sin(2 * M_PI * 3.0 * i / 128.0);
    record.amplitudeSpectrum(0, w, 4000.0);
    EXPECT_EQ(record.freqs[0], 93.75);
    EXPECT_LT(record.measured_amplitude[0], 1.0);
    EXPECT_GT(record.measured_amplitude[0], 0.1);
}

TEST(AmplitudeSpectrum, AnalyticWindows)
{
    const struct {
        std::vector<double> window;
        double fs, amplitude, frequency;
    } cases[] = {
        {constantWindow(-1.5), 500.0, 1.5, 0.0},
        {{}, 500.0, 0.0, 0.0},
        {constantWindow(0.0), 500.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        AttenuationRecord record(1, nullptr);
        record.amplitudeSpectrum(0, c.window, c.fs);
        EXPECT_NEAR(record.measured_amplitude[0], c.amplitude, 1e-12);
        EXPECT_EQ(record.freqs[0], c.frequency);
    }
    // A sine on bin 5 of 64 samples at 500 Hz (39.0625 Hz) gives A / 2.
    std::vector<double> sine(64);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = 4.0 * std::cos(2 * M_PI * 5.0 * i / 64.0);
    AttenuationRecord record(1, nullptr);
    record.amplitudeSpectrum(0, sine, 500.0);
    EXPECT_NEAR(record.measured_amplitude[0], 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(record.freqs[0], 39.0625);
}

TEST(AmplitudeDecay, HalfAmplitudeGivesSixDecibels)
{
    TomoDocument doc = oneShotDocument({2.0, -2.0, 4.0});
    // Constant windows measure their value at 0 Hz, so this trace's amplitude is 2.
    doc.computeTraceAmplitude(0, 0, constantWindow(2.0));   // nearest, at 2 m
    doc.computeTraceAmplitude(0, 2, constantWindow(1.0));   // 4 m, half the amplitude
    doc.att_array[0].attenuation[1] = 7.0;
    doc.computeTraceAmplitude(0, 1, constantWindow(0.5));   // 2 m on the other side
    const AttenuationRecord& r = doc.att_array[0];
    EXPECT_EQ(r.nearestTrace, 0);
    EXPECT_EQ(r.nearestDistance, 2.0);
    // 20·log10(2/1) = 6.0206 dB.
    EXPECT_NEAR(r.attenuation[2], 6.0206, 1e-4);
    // The trace at -2 m is as close as the nearest one, so the preset 7.0 stays.
    EXPECT_EQ(r.attenuation[1], 7.0);  // not farther than the nearest trace: unchanged
    // The receiver position is copied from the spread onto the trace.
    EXPECT_EQ(doc.traceSets[0].traceSet[2].receiverX, 4.0);
}

TEST(AmplitudeDecay, NearestTraceFollowsAmplitudeChanges)
{
    TomoDocument doc = oneShotDocument({2.0, 4.0, 8.0});
    doc.computeTraceAmplitude(0, 0, constantWindow(4.0));
    doc.computeTraceAmplitude(0, 1, constantWindow(2.0));
    doc.computeTraceAmplitude(0, 2, constantWindow(1.0));
    ASSERT_EQ(doc.att_array[0].nearestTrace, 0);
    // Amplitudes 4, 2 and 1: 20·log10(4/1) ≈ 12.04 dB.
    EXPECT_NEAR(doc.att_array[0].attenuation[2], 20 * std::log10(4.0), 1e-12);

    // The nearest pick is deleted, rejected or measured as 0: the next
    // receiver becomes the reference and no decay turns NaN or infinite.
    for (double marker : {-2.0, -99.0, 0.0}) {
        doc.setMeasuredAmplitude(0, 0, marker);
        const AttenuationRecord& r = doc.att_array[0];
        EXPECT_EQ(r.nearestTrace, 1) << marker;
        EXPECT_EQ(r.nearestAmplitude, 2.0);
        // Trace 1, with amplitude 2, is the new reference: 20·log10(2/1) ≈ 6.02 dB.
        EXPECT_NEAR(r.attenuation[2], 20 * std::log10(2.0), 1e-12);
        EXPECT_EQ(r.attenuation[0], 0.0);
        EXPECT_EQ(r.attenuation[1], 0.0) << "the new reference keeps a decay relative to the old one";
        expectFinite(r.attenuation);
    }
    // A measurement that comes back as 0 behaves the same way.
    doc.computeTraceAmplitude(0, 0, constantWindow(4.0));
    EXPECT_EQ(doc.att_array[0].nearestTrace, 0);
    doc.computeTraceAmplitude(0, 0, constantWindow(0.0));
    EXPECT_EQ(doc.att_array[0].nearestTrace, 1);
    expectFinite(doc.att_array[0].attenuation);

    // No amplitude left: no nearest trace and no decay.
    doc.setMeasuredAmplitude(0, 0, -2.0);
    doc.setMeasuredAmplitude(0, 1, -2.0);
    // With neither trace 0 nor trace 1 left, the call returns false and every decay is 0.0.
    EXPECT_FALSE(doc.computeTraceAmplitude(0, 2, constantWindow(0.0)));
    EXPECT_EQ(doc.att_array[0].nearestTrace, -1);
    for (double a : doc.att_array[0].attenuation)
        EXPECT_EQ(a, 0.0);
}

TEST(AmplitudeSpectra, WindowStartsAtThePick)
{
    // W = 15 ms at dt = 0.25 ms: a pick at 0.1 s takes samples 400..459.
    TomoDocument doc = oneShotDocument({2.0, 4.0});
    std::vector<double>& s = doc.traceSets[0].traceSet[0].samples;
    for (std::size_t k = 400; k < 460; ++k)
        s[k] = 1.0;
    s[399] = s[460] = 100.0;
    doc.ttArray[0].ttMisurati = {0.1, -2.0};
    doc.att_array[0].measured_amplitude[1] = 3.0;
    doc.computeAmplitudeSpectra(15.0);
    const AttenuationRecord& r = doc.att_array[0];
    EXPECT_NEAR(r.measured_amplitude[0], 60.0 / 64.0, 1e-12);
    // A deleted pick gives -2.0. The preset 3.0 is overwritten, and the frequency and window stay
    // at 50.0 and 25.0.
    EXPECT_EQ(r.measured_amplitude[1], -2.0);
    EXPECT_EQ(r.freqs[1], 50.0);
    EXPECT_EQ(r.sampling_window[0], 15.0);
    EXPECT_EQ(r.sampling_window[1], 25.0);
    EXPECT_EQ(doc.samplingWindowMs, 15.0);
}

TEST(AmplitudeSpectra, PicksOutsideTheTraceGiveEmptyWindows)
{
    TomoDocument doc = oneShotDocument({2.0, 4.0}, 0.001, 100);
    // At dt 1 ms, 5.0 s is sample 5000, past the 100 samples, so the amplitude is 0.0. The pick at
    // 0.099 s starts at sample 99, so only one of the 20 window samples exists.
    doc.ttArray[0].ttMisurati = {5.0, 0.099};
    doc.traceSets[0].traceSet[1].samples.assign(100, 1.0);
    EXPECT_NO_THROW(doc.computeAmplitudeSpectra(20.0));
    EXPECT_EQ(doc.att_array[0].measured_amplitude[0], 0.0);
    EXPECT_NEAR(doc.att_array[0].measured_amplitude[1], 1.0, 1e-12);  // one sample left
}

TEST(AmplitudeSpectra, RecordsShorterThanThePicksAreMeasuredAsFarAsTheyGo)
{
    TomoDocument doc = oneShotDocument({2.0, 4.0, 6.0});
    doc.ttArray[0].ttMisurati = {0.1, 0.1, 0.1};
    for (SeismicTrace& t : doc.traceSets[0].traceSet)
        t.samples.assign(2000, 1.0);
    // The record's vectors are shorter than the trace count. Measuring must stop at them, and stop
    // again when freqs is shorter than measured_amplitude.
    doc.att_array[0].freqs.resize(2);
    doc.att_array[0].measured_amplitude.resize(2);
    EXPECT_NO_THROW(doc.computeAmplitudeSpectra(15.0));
    EXPECT_NEAR(doc.att_array[0].measured_amplitude[1], 60.0 / 64.0, 1e-12);  // 60 ones padded to 64
    doc.att_array[0].freqs.resize(1);
    EXPECT_NO_THROW(doc.computeAmplitudeSpectra(15.0));
}

TEST(AmplitudeSpectra, NoTraceSetsDoesNotThrow)
{
    TomoDocument doc = oneShotDocument({2.0, 4.0});
    doc.traceSets.clear();
    // -1 links the record to no trace set.
    doc.ttArray[0].traceSetID = -1;
    doc.ttArray[0].ttMisurati = {0.1, 0.2};
    EXPECT_NO_THROW(doc.computeAmplitudeSpectra(15.0));
    doc.att_array.clear();  // a survey read from a travel-time file
    EXPECT_NO_THROW(doc.computeAmplitudeSpectra(15.0));
    TomoDocument empty;
    EXPECT_NO_THROW(empty.computeAmplitudeSpectra(15.0));

    TomoDocument untraced = oneShotDocument({2.0, 4.0});
    untraced.traceSets.clear();
    untraced.ttArray[0].traceSetID = -1;
    bool decay = true;
    EXPECT_NO_THROW(decay = untraced.computeTraceAmplitude(0, 0, constantWindow(1.0)));
    EXPECT_FALSE(decay);
    // With no trace set, the call stores -2.0 as the amplitude and reports no decay.
    EXPECT_EQ(untraced.att_array[0].measured_amplitude[0], -2.0);
}

TEST(AmplitudeAnalysis, QFrequency)
{
    TomoDocument doc = oneShotDocument({2.0, 4.0, 6.0});
    doc.Q_freq = 77.0;
    doc.computeQFrequency();
    // No amplitude at all: the preset 77 becomes -2.0.
    EXPECT_EQ(doc.Q_freq, -2.0);
    AttenuationRecord& r = doc.att_array[0];
    r.measured_amplitude = {1.0, 2.0, -99.0};
    r.freqs = {40.0, 60.0, 500.0};
    doc.computeQFrequency();
    // 50 is midway between 40 and 60, with the -99.0 entry and its 500 Hz left out. An
    // amplitude-weighted mean would give 53.3.
    EXPECT_EQ(doc.Q_freq, 50.0);
}

TEST(AmplitudeAnalysis, SamplingWindows)
{
    AttenuationRecord r(24, nullptr);
    r.sampling_window.assign(20, 10.0);
    // An index past the end is ignored rather than growing the vector.
    r.setSamplingWindow(30, 99.0);
    EXPECT_EQ(r.sampling_window.size(), 20u);
    r.setSamplingWindow(3, 12.0);
    EXPECT_EQ(r.sampling_window[3], 12.0);
    // New entries get 25.0 and existing ones keep their values.
    r.resizeSamplingWindows();
    ASSERT_EQ(r.sampling_window.size(), 24u);
    EXPECT_EQ(r.sampling_window[23], 25.0);
    EXPECT_EQ(r.sampling_window[19], 10.0);
}

TEST(AmplitudeAnalysis, FindNearestTracesAfterLoading)
{
    TomoDocument doc = oneShotDocument({0.0, 3.0, 6.0});
    doc.traceSets[0].traceSet[0].receiverX = 0.0;
    doc.traceSets[0].traceSet[1].receiverX = 3.0;
    doc.traceSets[0].traceSet[2].receiverX = 6.0;
    AttenuationRecord& r = doc.att_array[0];
    r.measured_amplitude = {9.0, -2.0, 1.0};
    r.nearestTrace = 1;  // stale value from the file
    r.nearestDistance = 3.0;
    doc.findNearestTraces();
    EXPECT_TRUE(doc.has_attenuation);
    // Trace 0 lies on the shot (distance 0), and trace 1 has -2.0. Trace 2 at 6 m replaces the
    // stale reference.
    EXPECT_EQ(r.nearestTrace, 2);  // the receiver on the shot is never the reference here
    EXPECT_EQ(r.nearestDistance, 6.0);

    TomoDocument bare;
    bare.has_attenuation = true;
    // With no record at all, has_attenuation is cleared.
    bare.findNearestTraces();
    EXPECT_FALSE(bare.has_attenuation);
}

// SEG-Y and SU traces carry their own delays: each window starts at the pick
// counted from its own trace's first sample.
TEST(AmplitudeSpectra, WindowStartsAtThePickOnEachTracesOwnDelay)
{
    TomoDocument doc = oneShotDocument({2.0, 4.0});
    const double delays[] = {0.010, -0.020};                  // s
    const std::size_t starts[] = {360, 480};                   // (0.1 s - delay) / 0.25 ms
    for (std::size_t i = 0; i < 2; ++i) {
        SeismicTrace& trace = doc.traceSets[0].traceSet[i];
        trace.delay = delays[i];
        for (std::size_t k = starts[i]; k < starts[i] + 60; ++k)
            trace.samples[k] = 1.0;
        // Spikes just outside each window catch a window that ignores the trace's own delay.
        trace.samples[starts[i] - 1] = trace.samples[starts[i] + 60] = 100.0;
    }
    doc.ttArray[0].ttMisurati = {0.1, 0.1};
    doc.computeAmplitudeSpectra(15.0);
    const AttenuationRecord& r = doc.att_array[0];
    EXPECT_NEAR(r.measured_amplitude[0], 60.0 / 64.0, 1e-12);
    EXPECT_NEAR(r.measured_amplitude[1], 60.0 / 64.0, 1e-12);
}
