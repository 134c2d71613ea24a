#pragma once
// Coordinates and times of SEG-Y and SU trace headers.

#include <cstdint>

// Applies the coordinate scalar: 0 = as stored, positive = multiplier,
// negative = divisor.
inline double scaledCoordinate(std::int32_t value, std::int16_t scalar)
{
    if (scalar > 0)
        return double(value) * scalar;
    if (scalar < 0)
        return double(value) / -double(scalar);
    return value;
}

// The delay recording time in seconds: the time of the first sample after the
// source, in milliseconds in the header (negative: recording began before the
// source), with the header's scalar for times applied as for coordinates.
inline double recordingDelay(std::int16_t milliseconds, std::int16_t scalar)
{
    return scaledCoordinate(milliseconds, scalar) / 1000.0;
}
