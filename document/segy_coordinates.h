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

// Whether bytes 215-216 of a trace header hold a scalar for times. Files of
// revision 0 and SU's unassigned words carry other data there: any other
// value is no scalar, and the times are taken as stored.
inline bool isTimeScalar(std::int16_t scalar)
{
    switch (scalar) {
    case 0: case 1: case -1: case 10: case -10: case 100: case -100:
    case 1000: case -1000: case 10000: case -10000:
        return true;
    default:
        return false;
    }
}

// The delay recording time in seconds: the time of the first sample after the
// source, in milliseconds in the header (negative: recording began before the
// source), with the header's scalar for times applied as for coordinates.
inline double recordingDelay(std::int16_t milliseconds, std::int16_t scalar)
{
    return scaledCoordinate(milliseconds, isTimeScalar(scalar) ? scalar : 1) / 1000.0;
}
