/*
 * Checks the transform functions against a direct O(N²) DFT, and pins their behaviour on edge
 * lengths and padding. `fftInPlace` is checked for matching the DFT on powers of two, for leaving
 * other lengths untouched, and for being harmless on empty and one-sample input. `fftTrace` is
 * checked for padding real samples up to the next power of two. `traceAmplitudeSpectrum` is
 * checked for its line count, frequency spacing, one-sided amplitudes and the highest frequency it
 * reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "signal/fft.h"

namespace {

// Reference transform: X[k] is the sum over n of x[n]·e^(−2πi·kn/N), built one bin at a time.
ComplexSequence directDft(const ComplexSequence& x)
{
    const std::size_t N = x.size();
    ComplexSequence X(N);
    for (std::size_t k = 0; k < N; ++k) {
        std::complex<double> sum = 0.0;
        // Reducing k·n modulo N before scaling keeps the angle inside one turn, so large products
        // such as 255·255 at N=256 lose no phase accuracy.
        for (std::size_t n = 0; n < N; ++n)
            sum += x[n] * std::polar(1.0, -2.0 * M_PI * double(k * n % N) / double(N));
        X[k] = sum;
    }
    return X;
}

}  // namespace

TEST(Fft, AgreesWithDirectDft)
{
    for (std::size_t N : {2u, 4u, 8u, 16u, 64u, 256u}) {
        ComplexSequence x(N);
        for (std::size_t i = 0; i < N; ++i)
            x[i] = {std::sin(0.37 * i) + 0.1 * double(i % 5), std::cos(1.1 * i * i)};
        const ComplexSequence expected = directDft(x);
        fftInPlace(x);
        // Rounding error grows with the transform length, so the allowed error scales with N:
        // 2.56e-7 at N=256.
        for (std::size_t k = 0; k < N; ++k)
            EXPECT_NEAR(std::abs(x[k] - expected[k]), 0.0, 1e-9 * N) << "N " << N << " bin " << k;
    }
}

TEST(Fft, EmptyAndSingleSequencesAreSafe)
{
    ComplexSequence empty;
    fftInPlace(empty);
    EXPECT_TRUE(empty.empty());
    ComplexSequence one{{3.5, -1.0}};
    fftInPlace(one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], std::complex<double>(3.5, -1.0));

    ComplexSequence out;
    // An empty trace still yields a single zero bin rather than an empty spectrum.
    fftTrace({}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], std::complex<double>(0.0, 0.0));
    fftTrace({2.0}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], std::complex<double>(2.0, 0.0));
}

TEST(Fft, LengthsThatAreNotPowersOfTwoAreLeftAlone)
{
    for (std::size_t N : {3u, 5u, 6u, 12u, 1000u}) {
        ComplexSequence x(N);
        for (std::size_t i = 0; i < N; ++i)
            x[i] = {double(i), -double(i)};
        const ComplexSequence before = x;
        fftInPlace(x);
        EXPECT_EQ(x, before) << "N " << N;
    }
}

TEST(Fft, TracePaddedToPowerOfTwo)
{
    const struct {
        std::size_t samples, padded;
    } cases[] = {{1000, 1024}, {1024, 1024}, {1025, 2048}, {3, 4}, {2, 2}};
    // The DC bin of an all-ones trace is its sample count, which shows the padding added only
    // zeros.
    for (const auto& c : cases) {
        ComplexSequence out;
        fftTrace(std::vector<double>(c.samples, 1.0), out);
        EXPECT_EQ(out.size(), c.padded) << c.samples;
        EXPECT_NEAR(out[0].real(), double(c.samples), 1e-9);
    }
}

TEST(AmplitudeSpectrum, SineOnBinGivesHalfAmplitude)
{
    const double fs = 1000.0, A = 3.0;
    // Bin 20 of 256 samples at 1000 Hz falls exactly on 20·1000/256 = 78.125 Hz, so no energy
    // leaks into other lines.
    const std::size_t N = 256, bin = 20;
    std::vector<double> s(N);
    for (std::size_t i = 0; i < N; ++i)
        s[i] = A * std::sin(2.0 * M_PI * double(bin * i) / double(N));
    std::vector<double> f, a;
    double highest = 0.0;
    traceAmplitudeSpectrum(s, fs, f, a, highest);
    // Only the N/2 lines from DC up to below Nyquist are kept.
    ASSERT_EQ(a.size(), N / 2);
    EXPECT_NEAR(f[bin], bin * fs / N, 1e-12);
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR(a[k], k == bin ? A / 2.0 : 0.0, 1e-12) << k;
}

TEST(AmplitudeSpectrum, ConstantTraceAndLineCount)
{
    std::vector<double> f, a;
    double highest = 0.0;
    traceAmplitudeSpectrum(std::vector<double>(64, -2.5), 500.0, f, a, highest);
    ASSERT_EQ(a.size(), 32u);
    // At DC the amplitude is the full magnitude of the mean, 2.5, not half of it as for a sine.
    EXPECT_NEAR(a[0], 2.5, 1e-12);
    for (std::size_t k = 1; k < a.size(); ++k)
        EXPECT_NEAR(a[k], 0.0, 1e-12);

    f.clear();
    a.clear();
    // 1000 samples pad to 1024 and give 512 lines, spaced 1000/1024 = 0.9765625 Hz; the last is
    // 511·0.9765625 = 499.0234375 Hz, which is also the reported highest.
    traceAmplitudeSpectrum(std::vector<double>(1000, 0.0), 1000.0, f, a, highest);
    ASSERT_EQ(f.size(), 512u);
    EXPECT_DOUBLE_EQ(f[1], 0.9765625);
    EXPECT_DOUBLE_EQ(f.back(), 499.0234375);
    EXPECT_DOUBLE_EQ(highest, 499.0234375);
}

TEST(AmplitudeSpectrum, EmptyTraceGivesOneZeroLineAndAppends)
{
    // The outputs already hold a 7.0 each, and the new line is appended after it rather than
    // replacing it.
    std::vector<double> f{7.0}, a{7.0};
    double highest = 0.0;
    traceAmplitudeSpectrum({}, 1000.0, f, a, highest);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1], 0.0);
    EXPECT_EQ(a[1], 0.0);
    EXPECT_EQ(highest, 0.0);
}
