#pragma once
// Coordinates of SEG-Y and SU trace headers.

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
