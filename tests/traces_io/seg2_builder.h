#pragma once
// Builds small SEG-2 files in memory, byte by byte, for the reader tests, in
// either byte order.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "document/byte_buffer.h"

struct Seg2TraceRecipe {
    std::vector<std::string> strings;  // descriptor strings, e.g. "SAMPLE_INTERVAL 0.00025"
    unsigned char code = 4;
    std::uint32_t sampleCount = 0;     // written into the header
    ByteBuffer data;                   // raw data block
    bool bareDescriptor = false;       // descriptor of exactly 32 bytes, no strings
};

inline void putU16(ByteBuffer& b, std::size_t at, std::uint16_t v, bool big = false)
{
    b[at + (big ? 1 : 0)] = v & 0xff;
    b[at + (big ? 0 : 1)] = v >> 8;
}

inline void putU32(ByteBuffer& b, std::size_t at, std::uint32_t v, bool big = false)
{
    for (int i = 0; i < 4; ++i)
        b[at + (big ? 3 - i : i)] = (v >> (8 * i)) & 0xff;
}

// Little-endian sample bytes of width bytes each, reversed sample by sample
// when the file is big-endian.
inline ByteBuffer inOrder(ByteBuffer little, std::size_t width, bool big)
{
    if (big)
        for (std::size_t at = 0; at + width <= little.size(); at += width)
            std::reverse(little.begin() + at, little.begin() + at + width);
    return little;
}

// One sample of the 20-bit floating point of sample code 3: its value is
// mantissa x 2^exponent, exponent 0 to 15.
struct Float20Sample {
    std::int16_t mantissa = 0;
    unsigned int exponent = 0;
};

// The data block of sample code 3: groups of four samples in ten bytes, a
// 16-bit word of the four exponents (the first sample's in the lowest four
// bits) and then the four mantissas, every word in the file's byte order.
// A last group of fewer than four samples is written whole, its unused slots
// 0, when padLastGroup; else only its exponent word and its own mantissas.
inline ByteBuffer packFloat20(const std::vector<Float20Sample>& samples, bool big, bool padLastGroup = true)
{
    ByteBuffer out;
    for (std::size_t first = 0; first < samples.size(); first += 4) {
        const std::size_t inGroup = std::min<std::size_t>(4, samples.size() - first);
        ByteBuffer group(10, 0);
        std::uint16_t exponents = 0;
        for (std::size_t slot = 0; slot < inGroup; ++slot) {
            const Float20Sample& s = samples[first + slot];
            exponents |= static_cast<std::uint16_t>((s.exponent & 0xf) << (4 * slot));
            putU16(group, 2 + 2 * slot, static_cast<std::uint16_t>(s.mantissa), big);
        }
        putU16(group, 0, exponents, big);
        if (!padLastGroup)
            group.resize(2 + 2 * inGroup);
        out.insert(out.end(), group.begin(), group.end());
    }
    return out;
}

// What a reader must make of one such sample, by integer arithmetic.
inline double float20Value(const Float20Sample& s)
{
    return static_cast<double>(std::int64_t(s.mantissa) * (std::int64_t(1) << s.exponent));
}

inline ByteBuffer floatBytes(const std::vector<float>& values)
{
    ByteBuffer b(values.size() * 4);
    std::memcpy(b.data(), values.data(), b.size());
    return b;
}

inline ByteBuffer doubleBytes(const std::vector<double>& values)
{
    ByteBuffer b(values.size() * 8);
    std::memcpy(b.data(), values.data(), b.size());
    return b;
}

// Descriptor strings as the format lays them out: 16-bit length, text, zero byte.
inline ByteBuffer descriptorBlockStrings(const std::vector<std::string>& strings, bool big = false)
{
    ByteBuffer out;
    for (const std::string& s : strings) {
        out.resize(out.size() + 2);
        putU16(out, out.size() - 2, static_cast<std::uint16_t>(2 + s.size() + 1), big);
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
    out.push_back(0);  // zero length ends the list
    out.push_back(0);
    while (out.size() % 4)
        out.push_back(0);
    return out;
}

// A file of these traces. big: every field in big-endian order (the data
// blocks are written as given).
inline ByteBuffer buildSeg2(const std::vector<Seg2TraceRecipe>& traces, bool big = false)
{
    const std::size_t tableEnd = 32 + 4 * traces.size();
    ByteBuffer b(tableEnd, 0);
    putU16(b, 0, 0x3A55, big);
    putU16(b, 2, 1, big);
    putU16(b, 4, static_cast<std::uint16_t>(4 * traces.size()), big);
    putU16(b, 6, static_cast<std::uint16_t>(traces.size()), big);
    for (std::size_t t = 0; t < traces.size(); ++t) {
        const Seg2TraceRecipe& recipe = traces[t];
        const ByteBuffer strings =
            recipe.bareDescriptor ? ByteBuffer() : descriptorBlockStrings(recipe.strings, big);
        const std::size_t p = b.size();
        putU32(b, 32 + 4 * t, static_cast<std::uint32_t>(p), big);
        b.resize(p + 32, 0);
        putU16(b, p, 0x4422, big);
        putU16(b, p + 2, static_cast<std::uint16_t>(32 + strings.size()), big);
        putU32(b, p + 4, static_cast<std::uint32_t>(recipe.data.size()), big);
        putU32(b, p + 8, recipe.sampleCount, big);
        b[p + 12] = recipe.code;
        b.insert(b.end(), strings.begin(), strings.end());
        b.insert(b.end(), recipe.data.begin(), recipe.data.end());
    }
    return b;
}

inline std::string writeBytes(const std::string& path, const ByteBuffer& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}
