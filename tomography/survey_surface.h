#pragma once
// How the survey's positions make the surface the grid stands on.

// Elevations are given to the centimetre: a smaller difference is rounding.
constexpr double kElevationTolerance = 0.005;  // m
