#include "document/picking/sine_sums.h"

#include <cmath>

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

// The discrete Fourier transform of a (its size a power of two), in place;
// its inverse, unscaled, when inverse is set.
void fourier(std::vector<Complex>& a, bool inverse)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // The turns of the largest butterflies; a smaller one takes every
    // second, fourth, ... of them.
    // Kept from call to call: a buffer this large would be mapped and
    // unmapped by the allocator every time.
    thread_local std::vector<Complex> turns;
    turns.resize(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
        turns[k] = std::polar(1.0, (inverse ? 2.0 : -2.0) * kPi * static_cast<double>(k) / static_cast<double>(n));
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t stride = n / length;
        for (std::size_t start = 0; start < n; start += length)
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex u = a[start + k], v = a[start + k + length / 2] * turns[k * stride];
                a[start + k] = u + v;
                a[start + k + length / 2] = u - v;
            }
    }
}

// e^(i sign angle m^2 / 2), its phase reduced before it is formed so that it
// stays exact for long records.
Complex chirp(double angle, std::size_t m, double sign)
{
    const double square = static_cast<double>(m) * static_cast<double>(m);
    return std::polar(1.0, sign * std::fmod(0.5 * angle * square, 2.0 * kPi));
}

}  // namespace

std::vector<Complex> sineSums(const std::vector<double>& v, std::size_t first, double dt, double lowest, double step,
                              std::size_t count)
{
    const std::size_t n = v.size();
    std::vector<Complex> out(count);
    if (n == 0 || count == 0)
        return out;
    // i m = (i^2 + m^2 - (i - m)^2) / 2 turns the sums into a convolution.
    const double angle = 2.0 * kPi * step * dt;
    std::size_t size = 1;
    while (size < n + count - 1)
        size <<= 1;
    thread_local std::vector<Complex> a, b;
    a.assign(size, Complex());
    b.assign(size, Complex());
    for (std::size_t m = 0; m < n; ++m)
        a[m] = v[m] * std::polar(1.0, -2.0 * kPi * std::fmod(lowest * static_cast<double>(m) * dt, 1.0)) *
               chirp(angle, m, -1.0);
    for (std::size_t j = 0; j < count; ++j)
        b[j] = chirp(angle, j, 1.0);
    for (std::size_t j = 1; j < n; ++j)
        b[size - j] = chirp(angle, j, 1.0);
    fourier(a, false);
    fourier(b, false);
    for (std::size_t k = 0; k < size; ++k)
        a[k] *= b[k];
    fourier(a, true);
    for (std::size_t i = 0; i < count; ++i) {
        // The phase of the stretch's first sample, and the chirp's factor.
        const double f = lowest + static_cast<double>(i) * step;
        const Complex start = std::polar(1.0, -2.0 * kPi * std::fmod(f * static_cast<double>(first) * dt, 1.0));
        out[i] = start * chirp(angle, i, -1.0) * a[i] / static_cast<double>(size);
    }
    return out;
}

std::vector<Complex> unitSineSums(std::size_t n, std::size_t first, double dt, double lowest, double step,
                                  std::size_t count)
{
    std::vector<Complex> out(count);
    if (n == 0)
        return out;
    const double samples = static_cast<double>(n);
    for (std::size_t i = 0; i < count; ++i) {
        // Turns a sample, reduced to (-1/2, 1/2]: the sums see no difference.
        const double f = lowest + static_cast<double>(i) * step;
        double turns = std::fmod(f * dt, 1.0);
        if (turns > 0.5)
            turns -= 1.0;
        const double half = kPi * turns;
        // Sum over m < n of e^(-2 i half m) = e^(-i half (n - 1)) sin(n half) / sin(half).
        const double ratio = std::abs(std::sin(half)) < 1e-12 ? samples : std::sin(samples * half) / std::sin(half);
        const double phase = std::fmod(turns * static_cast<double>(first), 1.0) * 2.0 * kPi + half * (samples - 1.0);
        out[i] = std::polar(ratio, -phase);
    }
    return out;
}
