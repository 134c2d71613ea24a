#pragma once
// A standard STA/LTA trigger refined by Maeda's AIC, the usual textbook
// automatic picker, to compare the program's picker with on the same shots.
// Short window 2 ms, long window 50 ms (at least 4 and 20 samples), trigger
// at an energy ratio of 8 (the best of a few usual settings on white and on
// low-frequency noise); the AIC minimum over the long window before the
// trigger and the short window after it is the pick. It searches from the
// same earliest sample as the program's picker.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace stalta {

constexpr double kShortSeconds = 0.002;
constexpr double kLongSeconds = 0.050;
constexpr double kTrigger = 8.0;

inline int pick(const std::vector<double>& samples, double dt, std::size_t earliest)
{
    const std::size_t n = samples.size();
    if (n < 8 || !(dt > 0.0))
        return -1;
    double mean = 0.0;
    for (double v : samples)
        mean += v;
    mean /= static_cast<double>(n);
    std::vector<double> x(n), prefix(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        x[k] = samples[k] - mean;
        prefix[k + 1] = prefix[k] + x[k] * x[k];
    }
    if (!(prefix[n] > 0.0))
        return -1;
    const std::size_t shortWindow = std::max<std::size_t>(4, std::lround(kShortSeconds / dt));
    const std::size_t longWindow = std::max<std::size_t>(20, std::lround(kLongSeconds / dt));
    const double floor = prefix[n] / static_cast<double>(n) * 1e-9;
    std::size_t trigger = n;
    for (std::size_t j = std::max(earliest, shortWindow); j + shortWindow <= n; ++j) {
        const std::size_t from = j > longWindow ? j - longWindow : 0;
        const double sta = (prefix[j + shortWindow] - prefix[j]) / static_cast<double>(shortWindow);
        const double lta = (prefix[j] - prefix[from]) / static_cast<double>(j - from);
        if (sta > kTrigger * (lta + floor)) {
            trigger = j;
            break;
        }
    }
    if (trigger == n)
        return -1;
    const std::size_t from = trigger > longWindow ? trigger - longWindow : 0;
    const std::size_t to = std::min(n, trigger + shortWindow);
    const std::size_t m = to - from;
    std::vector<double> s1(m + 1, 0.0), s2(m + 1, 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        s1[k + 1] = s1[k] + x[from + k];
        s2[k + 1] = s2[k] + x[from + k] * x[from + k];
    }
    auto variance = [&](std::size_t a, std::size_t b) {
        const double count = static_cast<double>(b - a);
        const double mu = (s1[b] - s1[a]) / count;
        return std::max((s2[b] - s2[a]) / count - mu * mu, floor);
    };
    std::size_t best = trigger;
    double bestAic = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k + 1 < m; ++k) {
        const double aic = static_cast<double>(k) * std::log(variance(0, k)) +
                           static_cast<double>(m - k - 1) * std::log(variance(k, m));
        if (aic < bestAic) {
            bestAic = aic;
            best = from + k;
        }
    }
    return static_cast<int>(std::max(best, earliest));
}

}  // namespace stalta
