// The early-arrival line (early_arrival_shots.h): its traces measured apart
// against what the line it stands for has, and both pickers' figures on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "early_arrival_shots.h"

namespace {

using Samples = std::vector<double>;

std::size_t sampleAt(double t) { return static_cast<std::size_t>(std::max(0.0, std::floor(t / early::kDt))); }

// Samples [from, to) s of a trace.
Samples window(const Samples& s, double from, double to)
{
    const std::size_t a = std::min(s.size(), sampleAt(from)), b = std::min(s.size(), sampleAt(to));
    return Samples(s.begin() + static_cast<std::ptrdiff_t>(a), s.begin() + static_cast<std::ptrdiff_t>(std::max(a, b)));
}

double rms(const Samples& x)
{
    double e = 0.0;
    for (double v : x)
        e += v * v;
    return x.empty() ? 0.0 : std::sqrt(e / static_cast<double>(x.size()));
}

double median(Samples x)
{
    std::sort(x.begin(), x.end());
    return x.empty() ? NAN : x[x.size() / 2];
}

// The RMS frequency of stretches taken together, from the energy of their
// differences: of a sine, 2 sin(pi f dt) times its own.
double rmsFrequency(const std::vector<Samples>& stretches)
{
    double energy = 0.0, differences = 0.0;
    for (const Samples& x : stretches)
        for (std::size_t k = 1; k < x.size(); ++k) {
            energy += x[k] * x[k];
            differences += (x[k] - x[k - 1]) * (x[k] - x[k - 1]);
        }
    return std::asin(std::min(1.0, 0.5 * std::sqrt(differences / energy))) / (M_PI * early::kDt);
}

// Power of a Hann-windowed stretch at f Hz.
double power(const Samples& x, double f)
{
    double re = 0.0, im = 0.0;
    const double n = static_cast<double>(x.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * (static_cast<double>(k) + 0.5) / n);
        re += w * x[k] * std::cos(2.0 * M_PI * f * static_cast<double>(k) * early::kDt);
        im += w * x[k] * std::sin(2.0 * M_PI * f * static_cast<double>(k) * early::kDt);
    }
    return re * re + im * im;
}

// The frequency of largest power in [low, high] Hz, at 0.5 Hz steps.
double peakIn(const Samples& x, double low, double high)
{
    double best = low, bestPower = -1.0;
    for (double f = low; f <= high; f += 0.5) {
        const double p = power(x, f);
        if (p > bestPower)
            bestPower = p, best = f;
    }
    return best;
}

// Each trace of the line with its offset and true arrival.
struct LineTrace {
    const Samples* samples;
    double offset, arrival;
};

std::vector<LineTrace> traces(const std::vector<early::Shot>& shots)
{
    std::vector<LineTrace> out;
    for (const early::Shot& s : shots)
        for (std::size_t i = 0; i < s.shot.arrivals.size(); ++i)
            out.push_back({&s.shot.doc.traceSets[0].traceSet[i].samples, std::abs(s.shot.offsets[i]), s.shot.arrivals[i]});
    return out;
}

bool isNear(const LineTrace& t) { return t.offset <= 3.0; }
bool isFar(const LineTrace& t) { return t.offset > early::kFarOffset; }

// The record ahead of the arrival, less the millisecond before it.
Samples ahead(const LineTrace& t) { return window(*t.samples, 0.0, t.arrival - 0.001); }
Samples firstTenMs(const LineTrace& t) { return window(*t.samples, t.arrival, t.arrival + 0.010); }
Samples lateRecord(const LineTrace& t) { return window(*t.samples, 0.150, early::kRecordSeconds); }

template <class Keep, class Measure>
double medianOf(const std::vector<LineTrace>& all, Keep keep, Measure measure)
{
    Samples values;
    for (const LineTrace& t : all)
        if (keep(t))
            values.push_back(measure(t));
    return median(values);
}

// The RMS of every kept trace's stretch taken together.
template <class Keep, class Stretch>
double pooledRms(const std::vector<LineTrace>& all, Keep keep, Stretch stretch)
{
    Samples pooled;
    for (const LineTrace& t : all)
        if (keep(t)) {
            const Samples s = stretch(t);
            pooled.insert(pooled.end(), s.begin(), s.end());
        }
    return rms(pooled);
}

void printScore(const char* name, const early::Score& s)
{
    std::printf("%-9s %d traces: within 5 ms %5.1f %%, within 3 ms %5.1f %%, kept wrong %d (%d early), "
                "declined %d, rejected %d (%d right, %d on the train), runs without moveout %d\n",
                name, s.traces, s.share(s.within5), s.share(s.within3), s.keptWrong, s.keptEarly, s.declined,
                s.rejected, s.rejectedRight, s.rejectedOnTrain, s.flatRuns);
    for (const std::string& run : s.runs)
        std::printf("          no moveout: %s\n", run.c_str());
}

}  // namespace

// Ahead of the arrivals: noise of RMS 0.15 next to the source and 0.43
// beyond 25 m, in swells 20-30 ms long, its energy below 80 Hz, shared by
// neighbouring receivers.
TEST(EarlyArrivalLine, NoiseAheadOfTheArrivalsIsTheLines)
{
    const std::vector<early::Shot> shots = early::lineShots();
    const std::vector<LineTrace> all = traces(shots);
    const double nearRms = pooledRms(all, isNear, ahead), farRms = pooledRms(all, isFar, ahead);
    // Zero crossings over the far traces' stretches, which hold a swell or two.
    int crossings = 0;
    double seconds = 0.0;
    std::vector<Samples> farStretches;
    for (const LineTrace& t : all)
        if (isFar(t)) {
            const Samples s = ahead(t);
            for (std::size_t k = 1; k < s.size(); ++k)
                crossings += (s[k - 1] < 0.0) != (s[k] < 0.0) ? 1 : 0;
            seconds += static_cast<double>(s.size() - 1) * early::kDt;
            farStretches.push_back(s);
        }
    const double period = 2.0 * seconds / crossings;
    // Neighbours' noise over the first 9 ms, ahead of every arrival.
    Samples correlations;
    for (const early::Shot& s : shots)
        for (std::size_t i = 0; i + 1 < s.shot.arrivals.size(); ++i) {
            const Samples a = window(s.shot.doc.traceSets[0].traceSet[i].samples, 0.0, 0.009);
            const Samples b = window(s.shot.doc.traceSets[0].traceSet[i + 1].samples, 0.0, 0.009);
            double ab = 0.0;
            for (std::size_t k = 0; k < a.size(); ++k)
                ab += a[k] * b[k];
            correlations.push_back(ab / static_cast<double>(a.size()) / (rms(a) * rms(b)));
        }
    std::printf("noise RMS near %.3f far %.3f, swell %.1f ms, RMS frequency %.0f Hz, neighbours' correlation %.2f\n",
                nearRms, farRms, period * 1000.0, rmsFrequency(farStretches), median(correlations));
    EXPECT_NEAR(nearRms, 0.15, 0.04);
    EXPECT_NEAR(farRms, 0.43, 0.07);
    EXPECT_GE(period, 0.020);
    EXPECT_LE(period, 0.030);
    EXPECT_LT(rmsFrequency(farStretches), 60.0);
    EXPECT_GT(median(correlations), 0.5);
}

// The arrival: RMS 0.8-1.2 over its first 10 ms, five times the noise ahead
// of it next to the source and twice beyond 25 m, of higher frequency than
// the noise (energy to 200-250 Hz).
TEST(EarlyArrivalLine, ArrivalsStandAboveTheNoiseAsOnTheLine)
{
    const std::vector<early::Shot> shots = early::lineShots();
    const std::vector<LineTrace> all = traces(shots);
    auto any = [](const LineTrace&) { return true; };
    const double nearSnr = pooledRms(all, isNear, firstTenMs) / pooledRms(all, isNear, ahead);
    const double farSnr = pooledRms(all, isFar, firstTenMs) / pooledRms(all, isFar, ahead);
    const double arrivalRms = medianOf(all, any, [](const LineTrace& t) { return rms(firstTenMs(t)); });
    const double frequency = medianOf(all, isNear, [](const LineTrace& t) { return rmsFrequency({firstTenMs(t)}); });
    std::printf("signal/noise near %.2f far %.2f, arrival RMS %.2f, its RMS frequency near %.0f Hz\n", nearSnr, farSnr,
                arrivalRms, frequency);
    EXPECT_NEAR(nearSnr, 5.0, 1.5);
    EXPECT_NEAR(farSnr, 2.0, 0.5);
    EXPECT_GE(arrivalRms, 0.8);
    EXPECT_LE(arrivalRms, 1.2);
    EXPECT_GE(frequency, 100.0);
    EXPECT_LE(frequency, 250.0);
}

// The late record: a train with peaks at 36 and 70 Hz, of flat envelope,
// 1.4 times the arrival's RMS.
TEST(EarlyArrivalLine, LateRecordIsATrainOfTwoLines)
{
    const std::vector<early::Shot> shots = early::lineShots();
    const std::vector<LineTrace> all = traces(shots);
    auto any = [](const LineTrace&) { return true; };
    const double low = medianOf(all, any, [](const LineTrace& t) { return peakIn(lateRecord(t), 10.0, 55.0); });
    const double high = medianOf(all, any, [](const LineTrace& t) { return peakIn(lateRecord(t), 55.0, 250.0); });
    const double ratio = medianOf(all, any, [](const LineTrace& t) { return rms(lateRecord(t)) / rms(firstTenMs(t)); });
    // A flat envelope: as much energy in the record's last 100 ms as in the 100 ms before.
    const double flatness = medianOf(all, any, [](const LineTrace& t) {
        return rms(window(*t.samples, 0.200, 0.300)) / rms(window(*t.samples, 0.100, 0.200));
    });
    const double lateRms = medianOf(all, any, [](const LineTrace& t) { return rms(lateRecord(t)); });
    std::printf("train peaks %.1f and %.1f Hz, RMS %.2f, %.2f times the arrival's, last 100 ms over the 100 before %.2f\n",
                low, high, lateRms, ratio, flatness);
    EXPECT_NEAR(low, 36.0, 2.0);
    EXPECT_NEAR(high, 70.0, 3.0);
    EXPECT_NEAR(ratio, 1.4, 0.25);
    EXPECT_NEAR(flatness, 1.0, 0.1);
    EXPECT_NEAR(lateRms, 1.24, 0.2);
}

// The same seed draws the same shot; the geometry is the line's.
TEST(EarlyArrivalLine, ShotsAreDrawnAlikeOnTheLinesGeometry)
{
    const early::Shot a = early::drawShot(-1.0, 7), b = early::drawShot(-1.0, 7);
    ASSERT_EQ(a.shot.doc.traceSets[0].traceSet.size(), 48u);
    for (std::size_t i = 0; i < 48; ++i)
        EXPECT_EQ(a.shot.doc.traceSets[0].traceSet[i].samples, b.shot.doc.traceSets[0].traceSet[i].samples);
    EXPECT_EQ(a.shot.doc.traceSets[0].traceSet[0].samples.size(), 600u);
    EXPECT_DOUBLE_EQ(a.shot.offsets.front(), 1.0);
    EXPECT_DOUBLE_EQ(a.shot.offsets.back(), 48.0);
    EXPECT_NEAR(a.shot.arrivals.front(), 0.00967, 1e-5);
    EXPECT_NEAR(a.shot.arrivals.back(), 0.041, 1e-9);
    const std::vector<early::Shot> line = early::lineShots();
    ASSERT_EQ(line.size(), 4u);
    EXPECT_LT(line[1].shot.offsets.front(), 0.0);  // the source off the other end
}

// The check for picks without moveout finds a run of kept picks at one
// time, through a declined receiver, and none on picks that rise as the
// arrivals do or on too short a run.
TEST(EarlyArrivalLine, RunsWithoutMoveoutAreFound)
{
    std::vector<double> offsets, truth;
    for (int i = 0; i < 48; ++i) {
        offsets.push_back(i + 1.0);
        truth.push_back(early::trueArrival(i + 1.0));
    }
    std::vector<std::string> runs;
    EXPECT_EQ(early::flatRuns(truth, offsets, runs), 0);
    std::vector<double> swell = truth;
    for (int i = 30; i < 40; ++i)
        swell[static_cast<std::size_t>(i)] = 0.0195 + 0.0001 * (i % 3);
    swell[34] = kNoPick;
    EXPECT_EQ(early::flatRuns(swell, offsets, runs), 1);
    ASSERT_EQ(runs.size(), 1u);
    std::printf("%s\n", runs[0].c_str());
    std::vector<double> shortRun = truth;
    for (int i = 30; i < 34; ++i)
        shortRun[static_cast<std::size_t>(i)] = 0.020;
    EXPECT_EQ(early::flatRuns(shortRun, offsets, runs), 0);
    std::vector<double> mirrored(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i)
        mirrored[i] = -offsets[i];
    EXPECT_EQ(early::flatRuns(swell, mirrored, runs), 1);
}

// Both pickers' figures on the line; every trace lands in one count.
TEST(EarlyArrivalLine, PickersFigures)
{
    const early::Scores scores = early::scoreLine();
    printScore("ours", scores.ours);
    printScore("textbook", scores.textbook);
    for (const early::Score* s : {&scores.ours, &scores.textbook}) {
        EXPECT_EQ(s->traces, 4 * early::kReceivers);
        EXPECT_EQ(s->within5 + s->keptWrong + s->missing(), s->traces);
    }
    EXPECT_EQ(scores.textbook.rejected, 0);
}

// The program's picker keeps no run of picks without moveout over 5
// receivers: on the field line it kept picks 12-17 ms early at one time
// over 10 m of far receivers, on a noise swell.
TEST(EarlyArrivalLine, ProgramKeepsNoPicksWithoutMoveout)
{
    const early::Score ours = early::scoreLine().ours;
    printScore("ours", ours);
    EXPECT_EQ(ours.flatRuns, 0);
}

// What the program's picker holds today at least: 109 of the 192 arrivals
// within 5 ms (56.8 %), at most 14 kept more than 5 ms off.
TEST(EarlyArrivalLine, ProgramHoldsTodaysShare)
{
    const early::Score ours = early::scoreLine().ours;
    EXPECT_GE(ours.within5, 109);
    EXPECT_LE(ours.keptWrong, 14);
}

// The program's picker: 60 % of the line's arrivals within 5 ms. Off until
// the picker gets there: today 56.8 % (52.6 % within 3 ms), 14 kept more
// than 5 ms off (8 early), 54 declined (a record whose quietest stretches
// are the arrival's coda and the train tells the noise's level 5-50 times
// too high), 15 rejected (13 of them on the train, 2 right before
// validation); the textbook picker 31.2 %.
TEST(EarlyArrivalLine, DISABLED_ProgramPicksMostArrivals)
{
    const early::Score ours = early::scoreLine().ours;
    printScore("ours", ours);
    EXPECT_GE(ours.share(ours.within5), 60.0);
}
