#pragma once
// Conversion of computed drawing positions to whole pixels.

#include <cmath>

namespace PixelMath {

// Positions are kept far inside the painter's fixed-point range.
constexpr double kPixelLimit = 4'000'000.0;

// Truncates towards zero like int(), but a value that is not a number gives 0
// and an infinite or huge one stops at the limit.
inline int toPixel(double v)
{
    if (std::isnan(v))
        return 0;
    if (v > kPixelLimit)
        return static_cast<int>(kPixelLimit);
    if (v < -kPixelLimit)
        return -static_cast<int>(kPixelLimit);
    return static_cast<int>(v);
}

inline bool isUsable(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kPixelLimit;
}

}  // namespace PixelMath
