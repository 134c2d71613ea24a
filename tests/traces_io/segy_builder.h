/*
 * Builds SEG-Y images as a 3600-byte file header followed by one record per trace, each a 240-byte
 * trace header plus its samples; SU images are the same trace records with no file header, always
 * little-endian and format 5. Recipes carry the header values. putOrdered writes each integer at a
 * fixed byte offset in the chosen order, and segyTrace builds the record that buildSegy and
 * buildSu both append.
 */
#pragma once
// Builds small SEG-Y and SU files in memory for the reader tests.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "document/byte_buffer.h"

struct SegyTraceRecipe {
    std::int32_t sourceX = 0;
    std::int32_t receiverX = 0;
    std::int16_t scalar = 0;
    std::int16_t delayMs = 0;  // delay recording time
    std::int16_t timeScalar = 0;  // bytes 215-216
    std::vector<double> values;  // stored in the file's sample format
};

struct SegyRecipe {
    bool bigEndian = true;
    std::int16_t format = 5;
    std::uint16_t declaredCount = 0;
    std::uint16_t intervalUs = 250;
    std::uint16_t sampleCount = 0;  // written into every trace header
    std::uint16_t fileSampleCount = 0;  // written into the file header
    std::int16_t extendedHeaders = 0;  // the count only; no records are written
    // Copied byte for byte into the file header, whatever bigEndian says.
    std::array<unsigned char, 4> orderConstant{0, 0, 0, 0};
    std::vector<SegyTraceRecipe> traces;
};

// Writes the low `bytes` bytes of v and drops higher bits; at + bytes must already lie inside b,
// since nothing grows it. For example, v = 0x0102 over 2 bytes gives 01 02 when big and 02 01 when
// little.
inline void putOrdered(ByteBuffer& b, std::size_t at, std::uint64_t v, int bytes, bool big)
{
    for (int i = 0; i < bytes; ++i) {
        const unsigned char byte = (v >> (8 * i)) & 0xff;
        b[at + (big ? bytes - 1 - i : i)] = byte;
    }
}

inline void putSample(ByteBuffer& b, std::size_t at, double value, int format, bool big)
{
    // Format 3 truncates toward zero into a 16-bit integer and format 2 into a 32-bit one; every
    // other format, IBM's 1 included, gets the IEEE single bit pattern.
    if (format == 3) {
        putOrdered(b, at, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2, big);
    } else if (format == 2) {
        putOrdered(b, at, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)), 4, big);
    } else {
        const float f = static_cast<float>(value);
        std::uint32_t raw;
        std::memcpy(&raw, &f, 4);
        putOrdered(b, at, raw, 4, big);
    }
}

// Trace header and data of one trace, as SEG-Y and SU share them.
inline ByteBuffer segyTrace(const SegyRecipe& recipe, const SegyTraceRecipe& t)
{
    // For example, 10 samples of format 5 give a record of 240 + 4 * 10 = 280 bytes.
    const int bytes = recipe.format == 3 ? 2 : 4;
    ByteBuffer b(240 + bytes * t.values.size(), 0);
    putOrdered(b, 70, static_cast<std::uint16_t>(t.scalar), 2, recipe.bigEndian);
    putOrdered(b, 72, static_cast<std::uint32_t>(t.sourceX), 4, recipe.bigEndian);
    putOrdered(b, 80, static_cast<std::uint32_t>(t.receiverX), 4, recipe.bigEndian);
    putOrdered(b, 108, static_cast<std::uint16_t>(t.delayMs), 2, recipe.bigEndian);
    putOrdered(b, 214, static_cast<std::uint16_t>(t.timeScalar), 2, recipe.bigEndian);
    // The header count comes from the recipe, not from t.values.size(), so a test can declare more
    // or fewer samples than are written.
    putOrdered(b, 114, recipe.sampleCount, 2, recipe.bigEndian);
    putOrdered(b, 116, recipe.intervalUs, 2, recipe.bigEndian);
    for (std::size_t k = 0; k < t.values.size(); ++k)
        putSample(b, 240 + bytes * k, t.values[k], recipe.format, recipe.bigEndian);
    return b;
}

inline ByteBuffer buildSegy(const SegyRecipe& recipe)
{
    ByteBuffer b(3600, 0);
    putOrdered(b, 3212, recipe.declaredCount, 2, recipe.bigEndian);
    putOrdered(b, 3216, recipe.intervalUs, 2, recipe.bigEndian);
    putOrdered(b, 3220, recipe.fileSampleCount, 2, recipe.bigEndian);
    // A negative short keeps its two's-complement bit pattern through the cast to unsigned.
    putOrdered(b, 3224, static_cast<std::uint16_t>(recipe.format), 2, recipe.bigEndian);
    putOrdered(b, 3504, static_cast<std::uint16_t>(recipe.extendedHeaders), 2, recipe.bigEndian);
    std::memcpy(b.data() + 3296, recipe.orderConstant.data(), 4);
    for (const SegyTraceRecipe& t : recipe.traces) {
        const ByteBuffer trace = segyTrace(recipe, t);
        b.insert(b.end(), trace.begin(), trace.end());
    }
    return b;
}

// The recipe is taken by value, so forcing the byte order and format leaves the caller's copy
// unchanged.
inline ByteBuffer buildSu(SegyRecipe recipe)
{
    recipe.bigEndian = false;
    recipe.format = 5;
    ByteBuffer b;
    for (const SegyTraceRecipe& t : recipe.traces) {
        const ByteBuffer trace = segyTrace(recipe, t);
        b.insert(b.end(), trace.begin(), trace.end());
    }
    return b;
}

// A recipe of count traces with n samples each, sample k of trace t = 10 t + k.
inline SegyRecipe regularSegy(std::size_t count, std::uint16_t n, std::int16_t format = 5, bool big = true)
{
    SegyRecipe recipe;
    recipe.bigEndian = big;
    recipe.format = format;
    recipe.sampleCount = n;
    for (std::size_t t = 0; t < count; ++t) {
        SegyTraceRecipe trace;
        trace.sourceX = -150;
        // Receivers lie at 0, 300, 600 and so on; with n = 4, trace 1 holds 10, 11, 12, 13.
        trace.receiverX = static_cast<std::int32_t>(300 * t);
        for (std::uint16_t k = 0; k < n; ++k)
            trace.values.push_back(10.0 * t + k);
        recipe.traces.push_back(trace);
    }
    return recipe;
}
