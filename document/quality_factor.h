#pragma once
// The quality factor Q of a cell, computed the same way on screen and in
// every exported file.

// The frequency dialog's own default, used while the document's signal
// frequency is unset.
constexpr double kDefaultSignalFrequency = 50.0;  // Hz

// The signal frequency Q is computed with: the document's (`Q_freq`) when it
// is set (above 0), else 50 Hz.
double qualityFactorFrequency(double signalFrequency);

// Q = pi / (v x alpha / f) for a cell of velocity v (m/s) and attenuation
// coefficient alpha; +inf where alpha is 0.
double qualityFactor(double attenuationCoef, double velocity, double frequency);
