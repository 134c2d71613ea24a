#pragma once
// A fast 64-bit mix of many values, to tell large arrays apart (not a
// cryptographic hash). Four independent lanes: one multiply chain through
// tens of millions of values costs several times as long.

#include <cstdint>
#include <cstring>
#include <cstddef>

class HashMix {
public:
    void add(std::uint64_t value) { lane[0] = step(lane[0], value); }
    void addDouble(double value) { add(bitsOf(value)); }
    template <class Int>
    void addInts(const Int* values, std::size_t count)
    {
        std::size_t k = 0;
        for (; k + 4 <= count; k += 4)
            for (std::size_t l = 0; l < 4; ++l)
                lane[l] = step(lane[l], std::uint64_t(values[k + l]));
        for (; k < count; ++k)
            lane[0] = step(lane[0], std::uint64_t(values[k]));
    }
    // Never 0, which callers may use for "nothing".
    std::uint64_t value() const
    {
        std::uint64_t h = 0;
        for (std::uint64_t l : lane)
            h = step(h, l);
        return h == 0 ? 1 : h;
    }
    static std::uint64_t bitsOf(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

private:
    static std::uint64_t step(std::uint64_t h, std::uint64_t value)
    {
        return (h ^ value) * 0x100000001B3ull + (h >> 29);
    }
    std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull};
};
