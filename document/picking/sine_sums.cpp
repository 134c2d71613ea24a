#include "document/picking/sine_sums.h"

#include <algorithm>
#include <cmath>

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

// The turns e^(-2 pi i k / n) for k < n / 2, worked out once for each
// size a thread meets: the search meets a few sizes, many times each.
const std::vector<Complex>& forwardTurns(std::size_t n)
{
    thread_local std::vector<Complex> turns;
    thread_local std::size_t size = 0;
    if (size != n) {
        turns.resize(n / 2);
        for (std::size_t k = 0; k < n / 2; ++k)
            turns[k] = std::polar(1.0, -2.0 * kPi * static_cast<double>(k) / static_cast<double>(n));
        size = n;
    }
    return turns;
}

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
    // second, fourth, ... of them. The inverse turns the other way.
    // The products are written out: std::complex's checks every result for
    // NaN (to tell infinities apart), which costs more than the product.
    const std::vector<Complex>& turns = forwardTurns(n);
    const double sign = inverse ? -1.0 : 1.0;
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t half = length / 2, stride = n / length;
        for (std::size_t start = 0; start < n; start += length)
            for (std::size_t k = 0; k < half; ++k) {
                const double wr = turns[k * stride].real(), wi = sign * turns[k * stride].imag();
                Complex& upper = a[start + k];
                Complex& lower = a[start + k + half];
                const double vr = lower.real() * wr - lower.imag() * wi;
                const double vi = lower.real() * wi + lower.imag() * wr;
                const double ur = upper.real(), ui = upper.imag();
                upper = Complex(ur + vr, ui + vi);
                lower = Complex(ur - vr, ui - vi);
            }
    }
}

// e^(i sign (2 pi turns m + angle m^2 / 2)) for m < count: each from the one
// before by a step that itself turns by e^(i sign angle), formed afresh every
// few hundred terms (each phase reduced before it is formed) so that rounding
// cannot build up over a long record.
void quadraticPhases(double turns, double angle, double sign, std::size_t count, std::vector<Complex>& out)
{
    constexpr std::size_t kExactEvery = 256;
    out.resize(count);
    const Complex stepTurn = std::polar(1.0, sign * angle);
    Complex z, step;
    for (std::size_t m = 0; m < count; ++m) {
        if (m % kExactEvery == 0) {
            const double k = static_cast<double>(m);
            const double linear = 2.0 * kPi * std::fmod(turns * k, 1.0);
            z = std::polar(1.0, sign * (linear + std::fmod(0.5 * angle * k * k, 2.0 * kPi)));
            // The step from m to m + 1: 2 pi turns + angle (2 m + 1) / 2.
            step = std::polar(1.0, sign * (2.0 * kPi * turns + std::fmod(0.5 * angle * (2.0 * k + 1.0), 2.0 * kPi)));
        }
        out[m] = z;
        z *= step;
        step *= stepTurn;
    }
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
    thread_local std::vector<Complex> a, b, phases;
    a.assign(size, Complex());
    b.assign(size, Complex());
    quadraticPhases(std::fmod(lowest * dt, 1.0), angle, -1.0, n, phases);
    for (std::size_t m = 0; m < n; ++m)
        a[m] = v[m] * phases[m];
    quadraticPhases(0.0, angle, 1.0, std::max(n, count), phases);
    for (std::size_t j = 0; j < count; ++j)
        b[j] = phases[j];
    for (std::size_t j = 1; j < n; ++j)
        b[size - j] = phases[j];
    fourier(a, false);
    fourier(b, false);
    for (std::size_t k = 0; k < size; ++k)
        a[k] *= b[k];
    fourier(a, true);
    for (std::size_t i = 0; i < count; ++i) {
        // The phase of the stretch's first sample, and the chirp's factor.
        const double f = lowest + static_cast<double>(i) * step;
        const Complex start = std::polar(1.0, -2.0 * kPi * std::fmod(f * static_cast<double>(first) * dt, 1.0));
        out[i] = start * std::conj(phases[i]) * a[i] / static_cast<double>(size);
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
