#include "document/picking/hum_removal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/picking/sine_sums.h"
#include "document/picking/trace_silence.h"

namespace {

// Hum is a sine of the mains (50 or 60 Hz, over one period at least) or of
// another machine (a generator's, a pump's: 20 to 100 Hz, over four periods
// at least, since a shorter stretch of low-frequency noise looks like a few
// cycles of a sine too). Mains hum is taken out when it holds at least half
// the noise's energy, a machine's when it holds clearly more than half of it
// (a few cycles of band-passed noise are half a sine). Other frequencies are
// tried kHumResolution apart (hum_removal.h), then around the best one a
// tenth as far apart; the sine taken out is refined between those
// (peakBetweenSteps). A machine's frequency the shot's other traces told
// (shot_context.h) is known as the mains' is: over one period it is enough;
// mains hum they told may be fitted on part of the stretch (fitOnFirstPart).
const double kMainsHz[] = {50.0, 60.0};
constexpr double kLowestHz = 20.0;
constexpr double kHighestHz = 100.0;
constexpr double kMachinePeriods = 4.0;
constexpr double kHumShare = 0.5;
constexpr double kMachineHumShare = 0.55;
constexpr double kPi = 3.14159265358979323846;
constexpr double kFineStep = 0.1;  // of the search's step, around its best frequency

// Samples further apart than half a period of the lowest hum looked for
// cannot carry it: no hum is looked for there.
bool carriesHum(double dt) { return 0.5 / dt >= kLowestHz; }

struct Fit {
    double sine = 0.0, cosine = 0.0;  // amplitudes
    double explained = 0.0;           // energy the sine explains
};

// The sine's value at sample k of a trace sampled dt apart.
double sineAt(const Fit& sine, double hz, std::size_t k, double dt)
{
    const double phase = 2.0 * kPi * hz * static_cast<double>(k) * dt;
    return sine.sine * std::sin(phase) + sine.cosine * std::cos(phase);
}

// The sums the least-squares fit of a sine and a constant needs: those of
// its basis [sin, cos, 1] over the samples and those of the samples against it.
struct SineSums {
    double count = 0.0, sin = 0.0, cos = 0.0;
    double sinSin = 0.0, cosCos = 0.0, sinCos = 0.0;
    double xSin = 0.0, xCos = 0.0, x = 0.0;
};

// The amplitudes of the sine and the constant that fit best (the normal
// equations of [sin, cos, 1] solved by elimination with partial pivoting);
// false where the basis cannot be told apart over the stretch.
bool solveSine(const SineSums& s, double coefficient[3])
{
    double a[3][3] = {{s.sinSin, s.sinCos, s.sin}, {s.sinCos, s.cosCos, s.cos}, {s.sin, s.cos, s.count}};
    double b[3] = {s.xSin, s.xCos, s.x};
    int order[3] = {0, 1, 2};
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::abs(a[order[r]][c]) > std::abs(a[order[pivot]][c]))
                pivot = r;
        std::swap(order[c], order[pivot]);
        const double p = a[order[c]][c];
        if (!(std::abs(p) > 1e-12 * s.count))
            return false;
        for (int r = c + 1; r < 3; ++r) {
            const double factor = a[order[r]][c] / p;
            for (int j = c; j < 3; ++j)
                a[order[r]][j] -= factor * a[order[c]][j];
            b[order[r]] -= factor * b[order[c]];
        }
    }
    for (int c = 2; c >= 0; --c) {
        double sum = b[order[c]];
        for (int j = c + 1; j < 3; ++j)
            sum -= a[order[c]][j] * coefficient[j];
        coefficient[c] = sum / a[order[c]][c];
    }
    return true;
}

// The least-squares fit of a sine of frequency f and a constant to x[from, to).
// Energy of x - c[2] the sine of amplitudes c[0], c[1] takes out: twice its
// product with the sine less the sine's own energy.
double explainedEnergy(const SineSums& sums, const double c[3])
{
    const double product = c[0] * sums.xSin + c[1] * sums.xCos - c[2] * (c[0] * sums.sin + c[1] * sums.cos);
    const double own = c[0] * c[0] * sums.sinSin + 2.0 * c[0] * c[1] * sums.sinCos + c[1] * c[1] * sums.cosCos;
    return 2.0 * product - own;
}

Fit fitSine(const std::vector<double>& x, std::size_t from, std::size_t to, double dt, double f)
{
    // The sine and cosine step from sample to sample by one turn, formed
    // afresh every few hundred samples so that rounding cannot build up.
    constexpr std::size_t kExactEvery = 256;
    const std::complex<double> turn = std::polar(1.0, 2.0 * kPi * f * dt);
    std::complex<double> z;
    SineSums sums;
    for (std::size_t k = from; k < to; ++k) {
        if ((k - from) % kExactEvery == 0)
            z = std::polar(1.0, 2.0 * kPi * f * static_cast<double>(k) * dt);
        const double sine = z.imag(), cosine = z.real();
        sums.count += 1.0;
        sums.sin += sine, sums.cos += cosine;
        sums.sinSin += sine * sine, sums.cosCos += cosine * cosine, sums.sinCos += sine * cosine;
        sums.xSin += sine * x[k], sums.xCos += cosine * x[k], sums.x += x[k];
        z *= turn;
    }
    double c[3] = {};
    if (!solveSine(sums, c))
        return {};
    return {c[0], c[1], explainedEnergy(sums, c)};
}

struct Stretch {
    std::size_t from = 0, to = 0;
    double energy = 0.0;  // about its mean
    double seconds = 0.0;
};

// The longest heard stretch of x in [from, to).
Stretch noiseStretch(const std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to,
                     double dt)
{
    to = std::min(to, x.size());
    const HeardStretch longest = longestHeardStretch(silent, from, to);
    Stretch s{longest.from, longest.from + longest.length, 0.0, 0.0};
    double mean = 0.0;
    for (std::size_t k = s.from; k < s.to; ++k)
        mean += x[k];
    mean /= std::max<double>(1.0, static_cast<double>(longest.length));
    for (std::size_t k = s.from; k < s.to; ++k)
        s.energy += (x[k] - mean) * (x[k] - mean);
    s.seconds = std::max(static_cast<double>(longest.length) * dt, dt);
    return s;
}

// The best sine of a machine, its frequency, and the energies explained a
// fine step below and above it (NaN where that step was not tried).
struct MachineSine {
    Fit fit;
    double hz = 0.0;  // 0 when none was tried
    double step = 0.0;
    double below = std::numeric_limits<double>::quiet_NaN();
    double above = std::numeric_limits<double>::quiet_NaN();
};

// The sine of a machine (20 to 100 Hz, `periods` periods of the stretch at
// least) that explains most of the stretch, and its frequency. The trial
// frequencies lie a quarter of a cycle over the stretch apart, as many as
// the stretch has samples: their sums against the samples come from one
// chirp z-transform (sine_sums.h), so that the search costs what a few
// Fourier transforms of the stretch cost, not a fit of every trial; the
// best is then refined by fits a tenth of that step apart. No frequency
// above the sampling's Nyquist frequency is tried: its sine is another's.
MachineSine bestMachineSine(const std::vector<double>& x, const Stretch& s, double dt, double periods)
{
    MachineSine best;
    double machineHz = 0.0;
    const double step = kHumResolution / s.seconds;
    const double lowest = std::max(kLowestHz, periods / s.seconds);
    const double highest = std::min(kHighestHz, 0.5 / dt);
    if (!(lowest <= highest) || s.to <= s.from)
        return best;
    const std::size_t count = static_cast<std::size_t>(std::floor((highest - lowest) / step + 1e-9)) + 1;
    const std::vector<double> stretch(x.begin() + static_cast<std::ptrdiff_t>(s.from),
                                      x.begin() + static_cast<std::ptrdiff_t>(s.to));
    // Sums of e^(-i phase) against the samples and the basis, and of
    // e^(-2 i phase) for the basis's squares and products.
    const std::vector<std::complex<double>> data = sineSums(stretch, s.from, dt, lowest, step, count);
    const std::vector<std::complex<double>> basis = unitSineSums(stretch.size(), s.from, dt, lowest, step, count);
    const std::vector<std::complex<double>> doubled =
        unitSineSums(stretch.size(), s.from, dt, 2.0 * lowest, 2.0 * step, count);
    double total = 0.0;
    for (double v : stretch)
        total += v;
    double bestExplained = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        SineSums sums;
        sums.count = static_cast<double>(stretch.size());
        sums.sin = -basis[i].imag(), sums.cos = basis[i].real();
        sums.sinSin = 0.5 * (sums.count - doubled[i].real());
        sums.cosCos = 0.5 * (sums.count + doubled[i].real());
        sums.sinCos = -0.5 * doubled[i].imag();
        sums.xSin = -data[i].imag(), sums.xCos = data[i].real(), sums.x = total;
        double c[3] = {};
        if (!solveSine(sums, c))
            continue;
        const double explained = explainedEnergy(sums, c);
        if (explained > bestExplained)
            bestExplained = explained, machineHz = lowest + static_cast<double>(i) * step;
    }
    if (!(machineHz > 0.0))
        return best;
    // The fine steps around the best trial, with their explained energies
    // kept for the peak between them (peakBetweenSteps).
    const int half = static_cast<int>(std::lround(1.0 / kFineStep));
    std::vector<double> explained(2 * half + 1);
    int at = half;
    const Fit coarse = fitSine(x, s.from, s.to, dt, machineHz);
    best.fit = coarse;
    for (int j = 0; j <= 2 * half; ++j) {
        const Fit fit = j == half ? coarse : fitSine(x, s.from, s.to, dt, machineHz + (j - half) * kFineStep * step);
        explained[static_cast<std::size_t>(j)] = fit.explained;
        if (fit.explained > best.fit.explained)
            best.fit = fit, at = j;
    }
    best.step = kFineStep * step;
    best.hz = machineHz + (at - half) * best.step;
    if (at > 0 && at < 2 * half)
        best.below = explained[static_cast<std::size_t>(at - 1)], best.above = explained[static_cast<std::size_t>(at + 1)];
    return best;
}

// The sine of the best frequency, refined between the fine steps
// bestMachineSine tried (a step apart) to where a parabola through their
// explained energies peaks. The sine is taken out of the whole record, and a
// frequency off by a share of a step leaves a hum that grows toward the
// record's ends. (The frequencies the shot's traces tell each other,
// machineHum's, are compared a whole search step apart and need no more.)
MachineSine peakBetweenSteps(const std::vector<double>& x, const Stretch& s, double dt, MachineSine best)
{
    const double curvature = best.below - 2.0 * best.fit.explained + best.above;
    if (!(curvature < 0.0))
        return best;
    const double shift = 0.5 * (best.below - best.above) / curvature * best.step;
    if (!(std::abs(shift) < best.step))
        return best;
    const Fit fit = fitSine(x, s.from, s.to, dt, best.hz + shift);
    if (fit.explained > best.fit.explained)
        best.fit = fit, best.hz += shift;
    return best;
}

// The energy a sine of frequency hz takes out of x[from, to) about its mean.
double explainedBy(const std::vector<double>& x, std::size_t from, std::size_t to, double dt, double hz,
                   const Fit& sine)
{
    double mean = 0.0;
    for (std::size_t k = from; k < to; ++k)
        mean += x[k];
    mean /= std::max<double>(1.0, static_cast<double>(to - from));
    double explained = 0.0;
    for (std::size_t k = from; k < to; ++k) {
        const double rest = x[k] - mean;
        const double hum = sineAt(sine, hz, k, dt);
        explained += rest * rest - (rest - hum) * (rest - hum);
    }
    return explained;
}

bool isMains(double hz) { return hz == kMainsHz[0] || hz == kMainsHz[1]; }

// The shot's mains hum fitted on the first half of the stretch, or its first
// quarter, and so on down to one period, where it holds at least kHumShare
// of the energy. A trace whose first rise is a strong later arrival holds
// the weak first arrival in the noise before that rise, and over the whole
// stretch the hum then holds less than half the energy, though it holds
// most of it before the first arrival. A sine fitted on a part that is a
// swell of low-frequency noise, not hum, does not go on past it: it adds
// energy to the rest of the stretch, where true hum would lose some, and it
// is not taken. This assumes the hum goes on at one amplitude and phase, as
// the mains' does; a machine's frequency the traces told is known only to a
// quarter of a cycle over their stretch, and a sine of it fitted on a short
// part drifts off the hum over the record.
bool fitOnFirstPart(const std::vector<double>& x, const std::vector<char>& silent, const Stretch& s, double dt,
                    double hz, Fit& hum)
{
    if (!isMains(hz))
        return false;
    for (std::size_t length = (s.to - s.from) / 2; static_cast<double>(length) * dt >= 1.0 / hz; length /= 2) {
        const Stretch part = noiseStretch(x, silent, s.from, s.from + length, dt);
        const Fit fit = fitSine(x, part.from, part.to, dt, hz);
        if (part.energy > 0.0 && fit.explained >= kHumShare * part.energy &&
            explainedBy(x, part.to, s.to, dt, hz, fit) >= 0.0) {
            hum = fit;
            return true;
        }
    }
    return false;
}

// Takes the sine out of every heard sample of x.
void subtractSine(std::vector<double>& x, const std::vector<char>& silent, double dt, double hz, const Fit& sine)
{
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (silent[k])
            continue;
        x[k] -= sineAt(sine, hz, k, dt);
    }
}

}  // namespace

MachineHum machineHum(const std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to,
                      double dt, double periods)
{
    if (!carriesHum(dt))
        return {};
    const Stretch s = noiseStretch(x, silent, from, to, dt);
    const MachineSine best = bestMachineSine(x, s, dt, periods);
    const Fit& machine = best.fit;
    const double machineHz = best.hz;
    // A sine within a step of the lowest frequency tried may be one below
    // it, of fewer periods than asked for.
    const double lowestHz = std::max(kLowestHz, periods / s.seconds);
    if (!(s.energy > 0.0 && machine.explained >= kMachineHumShare * s.energy) ||
        machineHz < lowestHz + kHumResolution / s.seconds)
        return {};
    // A sine the stretch cannot tell from the mains' is the mains' hum.
    for (double f : kMainsHz)
        if (std::abs(machineHz - f) <= kHumResolution / s.seconds)
            return {f, s.seconds};
    return {machineHz, s.seconds};
}

namespace {

// The hum removeHum takes out of the stretch: its sine and frequency (0 when
// none).
Fit humOf(const std::vector<double>& x, const std::vector<char>& silent, const Stretch& s, double dt, double shotHumHz,
          double& hz)
{
    // The best sine of a known frequency (the mains', the shot's machine's),
    // and the best sine of another machine.
    Fit known;
    double knownHz = 0.0;
    hz = 0.0;
    for (double f : {kMainsHz[0], kMainsHz[1], shotHumHz}) {
        if (!(f > 0.0) || s.seconds < 1.0 / f)
            continue;
        const Fit fit = fitSine(x, s.from, s.to, dt, f);
        if (fit.explained > known.explained)
            known = fit, knownHz = f;
    }
    const MachineSine machine = peakBetweenSteps(x, s, dt, bestMachineSine(x, s, dt, kMachinePeriods));
    // A sine the stretch cannot tell from the mains' is the mains' hum (as
    // machineHum tells it): the energy of an arrival in the stretch can pull
    // the best sine off the mains' exact frequency by less than that, and
    // over the rest of the record the two drift apart. A machine's frequency
    // the traces told is known no better than the stretch tells it.
    const bool told = !(isMains(knownHz) && std::abs(machine.hz - knownHz) <= kHumResolution / s.seconds);
    const bool ofAMachine =
        told && machine.fit.explained >= kMachineHumShare * s.energy && machine.fit.explained > known.explained;
    if (s.energy > 0.0 && (ofAMachine || known.explained >= kHumShare * s.energy)) {
        hz = ofAMachine ? machine.hz : knownHz;
        return ofAMachine ? machine.fit : known;
    }
    Fit early;
    if (fitOnFirstPart(x, silent, s, dt, shotHumHz, early)) {
        hz = shotHumHz;
        return early;
    }
    return {};
}

}  // namespace

bool removeHum(std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to, double dt,
               double shotHumHz)
{
    if (!carriesHum(dt))
        return false;
    double hz = 0.0;
    const Fit hum = humOf(x, silent, noiseStretch(x, silent, from, to, dt), dt, shotHumHz, hz);
    if (hz > 0.0)
        subtractSine(x, silent, dt, hz, hum);
    return hz > 0.0;
}
