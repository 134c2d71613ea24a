#pragma once
// Sums of samples against complex sines of many evenly spaced frequencies at
// once, in the time of a few Fourier transforms of the samples.

#include <complex>
#include <cstddef>
#include <vector>

// For i < count: the sum over m of v[m] e^(-2 pi i f_i (first + m) dt), with
// f_i = lowest + i step (Hz); v holds samples first, first + 1, ... of a
// record sampled dt seconds apart. Bluestein's chirp z-transform.
std::vector<std::complex<double>> sineSums(const std::vector<double>& v, std::size_t first, double dt, double lowest,
                                           double step, std::size_t count);

// The same sums for n samples that are all 1, from the closed form of the
// geometric series: a few operations a frequency, none a sample.
std::vector<std::complex<double>> unitSineSums(std::size_t n, std::size_t first, double dt, double lowest, double step,
                                               std::size_t count);
