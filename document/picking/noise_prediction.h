#pragma once
// What the noise of a trace predicts from sample to sample. Low-frequency
// noise sampled far above its band is nearly a smooth curve: a short
// prediction-error filter fitted to it leaves almost nothing of it, while an
// arrival breaking into it (a kink where it begins) stands out. White noise
// predicts nothing, and the filter leaves it as it is.

#include <cstddef>
#include <vector>

// Noise is predictable when a prediction-error filter of this order, fitted
// to it, leaves at most a tenth of its energy.
constexpr std::size_t kPredictionOrder = 8;
constexpr double kPredictable = 10.0;

// Fits a prediction-error filter of the given order (Burg) to the longest
// heard stretch of x in [from, to), writes its prediction error of the whole
// trace to out (silent samples stay 0) and returns the prediction gain: the
// stretch's energy over what the filter leaves of it. The noise is taken to
// hold at least `unpredictable` energy a sample that no filter can predict
// (the rounding of integer samples). Returns 0, with out untouched, when the
// stretch is too short to fit.
double predictionError(const std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to,
                       std::size_t order, double unpredictable, std::vector<double>& out);

// The prediction gain of the longest heard stretch of x in [from, to) alone,
// by a filter of the highest order up to `order` that the stretch can fit:
// a short stretch of noise still tells whether it is predictable. 0 when it
// fits no filter of order two.
double predictionGain(const std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to,
                      std::size_t order, double unpredictable);
