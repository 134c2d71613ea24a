#pragma once
// Smoothing of a per-cell field by the model operators' windows and weights,
// for a field that is not the grid's own slowness: the change an inversion
// step makes to the model.

#include <vector>

class TomoGrid;

// Smoothing type: 0 (and any other value) uniform, 1 linear, 2 Gaussian,
// 3 ray based. The field is known along the rays only: the uniform, linear
// and Gaussian members weigh the cells rays cross in the window (a cell with
// none there gets 0); the ray-based member first gives every cell without
// rays the weighted change of the ray cells near it, as it fills a model,
// then takes the window mean.
std::vector<double> smoothedField(const TomoGrid& grid, const std::vector<unsigned int>& rayHits,
                                  const std::vector<double>& field, int type, int N, double rowRatio);
