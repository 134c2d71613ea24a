#pragma once
// Builds small SEG-2 files in memory, byte by byte, for the reader tests.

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

inline void putU16(ByteBuffer& b, std::size_t at, std::uint16_t v)
{
    b[at] = v & 0xff;
    b[at + 1] = v >> 8;
}

inline void putU32(ByteBuffer& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xff;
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
inline ByteBuffer descriptorBlockStrings(const std::vector<std::string>& strings)
{
    ByteBuffer out;
    for (const std::string& s : strings) {
        const std::size_t length = 2 + s.size() + 1;
        out.push_back(length & 0xff);
        out.push_back(length >> 8);
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
    out.push_back(0);  // zero length ends the list
    out.push_back(0);
    while (out.size() % 4)
        out.push_back(0);
    return out;
}

inline ByteBuffer buildSeg2(const std::vector<Seg2TraceRecipe>& traces)
{
    const std::size_t tableEnd = 32 + 4 * traces.size();
    ByteBuffer b(tableEnd, 0);
    b[0] = 0x55;
    b[1] = 0x3A;
    putU16(b, 2, 1);
    putU16(b, 4, static_cast<std::uint16_t>(4 * traces.size()));
    putU16(b, 6, static_cast<std::uint16_t>(traces.size()));
    for (std::size_t t = 0; t < traces.size(); ++t) {
        const Seg2TraceRecipe& recipe = traces[t];
        const ByteBuffer strings = recipe.bareDescriptor ? ByteBuffer() : descriptorBlockStrings(recipe.strings);
        const std::size_t p = b.size();
        putU32(b, 32 + 4 * t, static_cast<std::uint32_t>(p));
        b.resize(p + 32, 0);
        b[p] = 0x22;
        b[p + 1] = 0x44;
        putU16(b, p + 2, static_cast<std::uint16_t>(32 + strings.size()));
        putU32(b, p + 4, static_cast<std::uint32_t>(recipe.data.size()));
        putU32(b, p + 8, recipe.sampleCount);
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
