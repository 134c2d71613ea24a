#include "document/hum_removal.h"

#include <algorithm>
#include <cmath>

#include "document/trace_silence.h"

namespace {

// Hum is a sine of the mains (50 or 60 Hz, over one period at least) or of
// another machine (a generator's, a pump's: 20 to 100 Hz, over four periods
// at least, since a shorter stretch of low-frequency noise looks like a few
// cycles of a sine too). Mains hum is taken out when it holds at least half
// the noise's energy, a machine's when it holds nearly all of it (a few
// cycles of band-passed noise are half a sine). Other frequencies are tried
// a quarter of a cycle over the stretch apart, then around the best one a
// tenth as far apart.
const double kMainsHz[] = {50.0, 60.0};
constexpr double kLowestHz = 20.0;
constexpr double kHighestHz = 100.0;
constexpr double kMachinePeriods = 4.0;
constexpr double kHumShare = 0.5;
constexpr double kMachineHumShare = 0.55;
constexpr double kPi = 3.14159265358979323846;

struct Fit {
    double sine = 0.0, cosine = 0.0;  // amplitudes
    double explained = 0.0;           // energy the sine explains
};

// The least-squares fit of a sine of frequency f and a constant to x[from, to).
Fit fitSine(const std::vector<double>& x, std::size_t from, std::size_t to, double dt, double f)
{
    // Normal equations of [sin, cos, 1].
    double a[3][3] = {}, b[3] = {};
    for (std::size_t k = from; k < to; ++k) {
        const double phase = 2.0 * kPi * f * static_cast<double>(k) * dt;
        const double basis[3] = {std::sin(phase), std::cos(phase), 1.0};
        for (int i = 0; i < 3; ++i) {
            b[i] += basis[i] * x[k];
            for (int j = 0; j < 3; ++j)
                a[i][j] += basis[i] * basis[j];
        }
    }
    // Gaussian elimination with partial pivoting.
    int order[3] = {0, 1, 2};
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::abs(a[order[r]][c]) > std::abs(a[order[pivot]][c]))
                pivot = r;
        std::swap(order[c], order[pivot]);
        const double p = a[order[c]][c];
        if (!(std::abs(p) > 1e-12 * static_cast<double>(to - from)))
            return {};
        for (int r = c + 1; r < 3; ++r) {
            const double factor = a[order[r]][c] / p;
            for (int j = c; j < 3; ++j)
                a[order[r]][j] -= factor * a[order[c]][j];
            b[order[r]] -= factor * b[order[c]];
        }
    }
    double coefficient[3] = {};
    for (int c = 2; c >= 0; --c) {
        double sum = b[order[c]];
        for (int j = c + 1; j < 3; ++j)
            sum -= a[order[c]][j] * coefficient[j];
        coefficient[c] = sum / a[order[c]][c];
    }
    Fit fit{coefficient[0], coefficient[1], 0.0};
    for (std::size_t k = from; k < to; ++k) {
        const double phase = 2.0 * kPi * f * static_cast<double>(k) * dt;
        const double hum = fit.sine * std::sin(phase) + fit.cosine * std::cos(phase);
        const double rest = x[k] - coefficient[2];
        fit.explained += rest * rest - (rest - hum) * (rest - hum);
    }
    return fit;
}

}  // namespace

bool removeHum(std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to, double dt)
{
    to = std::min(to, x.size());
    const HeardStretch longest = longestHeardStretch(silent, from, to);
    const std::size_t bestFrom = longest.from, bestLength = longest.length;
    const std::size_t bestTo = bestFrom + bestLength;
    double mean = 0.0;
    for (std::size_t k = bestFrom; k < bestTo; ++k)
        mean += x[k];
    mean /= std::max<double>(1.0, static_cast<double>(bestLength));
    double energy = 0.0;
    for (std::size_t k = bestFrom; k < bestTo; ++k)
        energy += (x[k] - mean) * (x[k] - mean);
    // The best mains sine, and the best sine of another machine.
    const double seconds = std::max(static_cast<double>(bestLength) * dt, dt);
    Fit mains, machine;
    double mainsHz = 0.0, machineHz = 0.0;
    auto tryHz = [&](double f, Fit& best, double& bestHz) {
        const Fit fit = fitSine(x, bestFrom, bestTo, dt, f);
        if (fit.explained > best.explained)
            best = fit, bestHz = f;
    };
    for (double f : kMainsHz)
        if (seconds >= 1.0 / f)
            tryHz(f, mains, mainsHz);
    const double step = 0.25 / seconds;
    for (double f = std::max(kLowestHz, kMachinePeriods / seconds); f <= kHighestHz; f += step)
        tryHz(f, machine, machineHz);
    const double coarseHz = machineHz;
    if (coarseHz > 0.0)
        for (double f = coarseHz - step; f <= coarseHz + step; f += 0.1 * step)
            tryHz(f, machine, machineHz);
    const bool machineHum = machine.explained >= kMachineHumShare * energy && machine.explained > mains.explained;
    if (!(energy > 0.0) || (!machineHum && mains.explained < kHumShare * energy))
        return false;
    const Fit& best = machineHum ? machine : mains;
    const double bestHz = machineHum ? machineHz : mainsHz;
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (silent[k])
            continue;
        const double phase = 2.0 * kPi * bestHz * static_cast<double>(k) * dt;
        x[k] -= best.sine * std::sin(phase) + best.cosine * std::cos(phase);
    }
    return true;
}
