#pragma once
// Where the traces of a SEG-Y or SU file lie: byte order, extended textual
// headers, sample count and interval, decided from the headers and checked
// against the file size before a single sample is read.

#include <cstdint>
#include <string>
#include <vector>

#include "byte_buffer.h"
#include "sample_decoding.h"

// How the traces of one file lie in its bytes.
struct SegyLayout {
    bool bigEndian = false;
    unsigned int sampleIntervalUs = 0;  // never 0 once a file with traces is laid out
    int formatCode = 5;
    SampleType sampleType = SampleType::Float32;
    std::uint64_t sampleCount = 0;
    std::uint64_t traceLength = 240;  // header + data, bytes
    std::vector<std::uint64_t> offsets;  // start of every trace
    std::string note;  // what the log should say of a file read all the same, or empty
};

// False with a message when the file cannot be read as such; every offset
// of a successful layout starts a trace that lies wholly inside the bytes.
bool segyLayout(const ByteView& bytes, SegyLayout& layout, std::string& message);
bool suLayout(const ByteView& bytes, SegyLayout& layout, std::string& message);
