#include "quality_factor.h"

#include <cmath>

double qualityFactorFrequency(double signalFrequency)
{
    // -2 marks a frequency never set; 0 comes from an empty dialog field.
    return signalFrequency > 0.0 ? signalFrequency : kDefaultSignalFrequency;
}

double qualityFactor(double attenuationCoef, double velocity, double frequency)
{
    return M_PI / (velocity * attenuationCoef / frequency);
}
