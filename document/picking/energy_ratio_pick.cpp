// The textbook ratio-of-energies onset detector.

#include "document/picking/energy_ratio_pick.h"

#include <cmath>
#include <cstddef>

int energyRatioPick(std::vector<double> samples, double mean, unsigned int halfWidth)
{
    const std::size_t n = samples.size();
    const std::size_t N = halfWidth;
    std::vector<double> ratio(n, 0.0);
    // Only samples with a full window on both sides are scored: the first N and the last N keep a
    // ratio of 0, and a record of 2N samples or fewer returns -1.
    for (std::size_t j = N; j + N < n; ++j) {
        double before = 0.0;
        for (std::size_t k = j - N; k <= j; ++k)
            before += (samples[k] - mean) * (samples[k] - mean);
        double after = 0.0;
        for (std::size_t k = j; k < j + N; ++k)
            after += (samples[k] - mean) * (samples[k] - mean);
        // Sample j lies in both windows, so a zero energy before means s[j] equals the mean: q is
        // then infinite or NaN while its weight is zero, and the product is NaN.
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
