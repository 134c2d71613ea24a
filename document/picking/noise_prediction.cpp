#include "document/picking/noise_prediction.h"

#include <algorithm>
#include <cmath>

#include "document/picking/trace_silence.h"

namespace {

// The filter needs this many noise samples to each of its coefficients.
constexpr std::size_t kNoisePerCoefficient = 8;
// A floor of white noise this far under the noise's energy keeps the filter
// from lifting what the noise leaves at the very top of the band.
constexpr double kWhiteFloor = 1e-4;

// Burg's estimate of the prediction-error filter (a[0] = 1) of order p.
std::vector<double> burg(const std::vector<double>& x, std::size_t p, double unpredictable)
{
    const std::size_t n = x.size();
    std::vector<double> f = x, b = x, a = {1.0};
    double energy = 0.0;
    for (double v : x)
        energy += v * v;
    const double floor = std::max(kWhiteFloor * energy / static_cast<double>(n), unpredictable);
    for (std::size_t m = 1; m <= p; ++m) {
        double num = 0.0, den = 0.0;
        for (std::size_t k = m; k < n; ++k) {
            num += f[k] * b[k - 1];
            den += f[k] * f[k] + b[k - 1] * b[k - 1];
        }
        den += 2.0 * static_cast<double>(n - m) * floor;
        if (!(den > 0.0))
            break;
        const double reflection = -2.0 * num / den;
        std::vector<double> next(m + 1, 0.0);
        for (std::size_t i = 0; i < m; ++i)
            next[i] = a[i];
        for (std::size_t i = 1; i <= m; ++i)
            next[i] += reflection * a[m - i];
        a = next;
        for (std::size_t k = n; k-- > m;) {
            const double fk = f[k], bk = b[k - 1];
            f[k] = fk + reflection * bk;
            b[k] = bk + reflection * fk;
        }
    }
    return a;
}

// A prediction-error filter fitted (Burg) to the longest heard stretch of x
// in [from, to), and the gain it gives there: the stretch's energy over
// what the filter leaves of it. Not fitted when the stretch is too short.
struct NoiseFit {
    std::vector<double> filter;
    double gain = 0.0;
    bool fitted = false;
};
NoiseFit fitNoise(const std::vector<double>& x, const HeardStretch& longest, std::size_t order, double unpredictable)
{
    NoiseFit fit;
    if (order == 0 || longest.length < kNoisePerCoefficient * order)
        return fit;
    const std::vector<double> noise(x.begin() + static_cast<std::ptrdiff_t>(longest.from),
                                    x.begin() + static_cast<std::ptrdiff_t>(longest.from + longest.length));
    fit.filter = burg(noise, order, unpredictable);
    double noiseEnergy = 0.0, left = 0.0;
    for (std::size_t k = order; k < noise.size(); ++k) {
        double e = 0.0;
        for (std::size_t i = 0; i < fit.filter.size(); ++i)
            e += fit.filter[i] * noise[k - i];
        noiseEnergy += noise[k] * noise[k];
        left += std::max(e * e, unpredictable);
    }
    fit.fitted = left > 0.0;
    fit.gain = fit.fitted ? noiseEnergy / left : 0.0;
    return fit;
}

}  // namespace

double predictionError(const std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to,
                       std::size_t order, double unpredictable, std::vector<double>& out)
{
    const std::size_t n = x.size();
    const NoiseFit fit = fitNoise(x, longestHeardStretch(silent, from, std::min(to, n)), order, unpredictable);
    if (!fit.fitted)
        return 0.0;
    const std::vector<double>& a = fit.filter;
    std::vector<double> e(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        if (silent[k])
            continue;
        double v = 0.0;
        for (std::size_t i = 0; i < a.size() && i <= k; ++i)
            v += a[i] * x[k - i];
        e[k] = v;
    }
    out = std::move(e);
    return fit.gain;
}

double predictionGain(const std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to,
                      std::size_t order, double unpredictable)
{
    const HeardStretch longest = longestHeardStretch(silent, from, std::min(to, x.size()));
    order = std::min(order, longest.length / kNoisePerCoefficient);
    return order < 2 ? 0.0 : fitNoise(x, longest, order, unpredictable).gain;
}
