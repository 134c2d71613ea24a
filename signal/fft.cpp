/*
 * Computes discrete Fourier transforms of power-of-two length and the amplitude spectrum of a
 * sampled trace. fftInPlace runs decimation-in-frequency butterflies, then reorders the result
 * with a bit-reversal permutation built on reverseBits32. fftTrace pads a trace with zeros to a
 * power of two and transforms it. traceAmplitudeSpectrum turns that transform into frequency and
 * amplitude lines.
 */
#include "signal/fft.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Reverses all 32 bits by swapping ever larger groups: single bits, pairs, nibbles, bytes and
// finally the two halves. For example, 1 becomes 0x80000000.
std::uint32_t reverseBits32(std::uint32_t v)
{
    v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    v = ((v >> 8) & 0x00FF00FFu) | ((v & 0x00FF00FFu) << 8);
    return (v >> 16) | (v << 16);
}

}  // namespace

void fftInPlace(ComplexSequence& x)
{
    const std::size_t N = x.size();
    // Nothing to transform, and m = 0 would shift by 32 bits below. Other
    // lengths than powers of two would index past the end: left alone too.
    if (N <= 1 || (N & (N - 1)) != 0 || N > (std::size_t{1} << 31))
        return;

    // Decimation in frequency.
    const double theta = M_PI / static_cast<double>(N);
    // phi starts at e^(-iπ/N) and is squared at the top of each stage, so the stage with span n
    // uses e^(-2πi/n); for N = 8 the first stage uses e^(-2πi/8).
    std::complex<double> phi(std::cos(theta), -std::sin(theta));
    // Each pass halves the span n. Within it, pairs k apart in every block of n get their sum on
    // top and their difference times the twiddle T below, with T stepping by phi for each offset
    // l.
    for (std::size_t n = N; n > 1;) {
        const std::size_t k = n / 2;
        phi *= phi;
        std::complex<double> T(1.0, 0.0);
        for (std::size_t l = 0; l < k; ++l) {
            for (std::size_t a = l; a < N; a += n) {
                const std::size_t b = a + k;
                const std::complex<double> t = x[a] - x[b];
                x[a] += x[b];
                x[b] = t * T;
            }
            T *= phi;
        }
        n = k;
    }

    // Bit-reversal permutation.
    unsigned m = 0;
    // m ends as log2 N, e.g. 3 for N = 8.
    while ((std::size_t{1} << m) < N)
        ++m;
    for (std::uint32_t a = 0; a < N; ++a) {
        // The reversed 32-bit index shifted down by 32 - m keeps the m reversed bits: with N = 8,
        // a = 1 (001) gives b = 4 (100). Swapping only when b > a exchanges each pair once and
        // leaves palindromic indices in place.
        const std::uint32_t b = reverseBits32(a) >> (32 - m);
        if (b > a)
            std::swap(x[a], x[b]);
    }
}

void fftTrace(const std::vector<double>& samples, ComplexSequence& out)
{
    const std::size_t n = samples.size();
    std::size_t N = 1;
    // N becomes the smallest power of two not below n: 5 samples give 8, 8 give 8, and 0 give 1.
    // The cap on p only bounds the loop.
    for (int p = 0; p < 1000 && N < n; ++p)
        N <<= 1;
    ComplexSequence x(N, std::complex<double>(0.0, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::complex<double>(samples[i], 0.0);
    fftInPlace(x);
    // The swap leaves the transform in out and discards whatever out held before.
    out.swap(x);
}

void traceAmplitudeSpectrum(const std::vector<double>& samples, double samplingFrequency,
                            std::vector<double>& frequencies, std::vector<double>& amplitudes,
                            double& highestFrequency)
{
    ComplexSequence X;
    fftTrace(samples, X);
    const double N = static_cast<double>(X.size());
    // Starting from the lowest double lets any bin replace it. Every trace yields at least bin 0,
    // so the value always ends as a real frequency.
    highestFrequency = std::numeric_limits<double>::lowest();
    // Only bins below N/2 are kept, so N = 8 gives bins 0 to 3.
    for (std::size_t i = 0; static_cast<double>(i) < N / 2.0; ++i) {
        const std::complex<double> v = X[i] / N;
        // Bin i lies at i * fs / N. With fs = 1000 Hz and N = 8 the frequencies are 0, 125, 250
        // and 375 Hz, so highestFrequency becomes 375.
        const double frequency = static_cast<double>(i) / (N / samplingFrequency);
        frequencies.push_back(frequency);
        amplitudes.push_back(std::sqrt(v.real() * v.real() + v.imag() * v.imag()));
        if (frequency > highestFrequency)
            highestFrequency = frequency;
    }
}
