#pragma once
// Decoding of the binary sample formats of the trace files into doubles.

#include <cstdint>
#include <string>
#include <vector>

#include "byte_buffer.h"

// PackedFloat20: the 20-bit floating point of SEG-2, four samples in ten
// bytes: a 16-bit word of four 4-bit exponents (the first sample's in its
// lowest bits), then the four samples' 16-bit two's-complement mantissas. A
// sample is its mantissa times 2 to the power of its exponent.
enum class SampleType { Int16, Int32, Float32, Float64, IbmFloat32, PackedFloat20 };

// Bytes that count samples take. A last group of fewer than four packed
// samples takes its exponent word and its own mantissas only: writers that
// pad it to ten bytes and writers that do not are both read.
std::uint64_t sampleDataBytes(std::uint64_t count, SampleType type);

// IBM System/360 single-precision float (sign, base-16 exponent excess 64, 24-bit fraction).
double ibmToDouble(std::uint32_t bits);

// Decodes count samples from offset on, in the view's byte order, into out
// (resized to count). The caller checks first that the bytes are present.
void decodeSamples(const ByteView& view, std::uint64_t offset, std::uint64_t count, SampleType type,
                   std::vector<double>& out);

// Whether count decoded samples fit in the computer's memory; false with a
// message naming both when they do not.
bool samplesFitInMemory(std::uint64_t count, std::string& message);
