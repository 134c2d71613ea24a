#pragma once
// The onset detector of the automatic first-break picker.

#include <vector>

// Ratio-of-energies onset detector: at every sample j the energy of the N
// samples from j on over the energy of the N + 1 samples up to j, cubed and
// weighted by |s[j] - mean|. Returns the index of the largest value (the
// earliest of equal maxima), or -1 when no value is positive.
int energyRatioPick(std::vector<double> samples, double mean, unsigned int halfWidth);
