#pragma once
// Radix-2 FFT and the amplitude spectrum of a trace.

#include <complex>
#include <vector>

using ComplexSequence = std::vector<std::complex<double>>;

// Unnormalised forward DFT, in place. The length must be a power of two;
// lengths 0 and 1, and lengths that are not powers of two, are left as they are.
void fftInPlace(ComplexSequence& x);

// The transform of the samples padded with zeros to the next power of two
// (an empty trace gives one zero line).
void fftTrace(const std::vector<double>& samples, ComplexSequence& out);

// One line per bin of the lower half: frequency (Hz) and |X| / N. The lines are
// appended to the two vectors; highestFrequency gets the last frequency.
void traceAmplitudeSpectrum(const std::vector<double>& samples, double samplingFrequency,
                            std::vector<double>& frequencies, std::vector<double>& amplitudes,
                            double& highestFrequency);
