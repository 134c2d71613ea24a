#pragma once
// Reader of SEG-2 shot files, in either byte order (the file descriptor's
// block identifier tells which): samples, sample interval, source and
// receiver positions and delay of every trace.

#include <optional>
#include <string>
#include <vector>

#include "byte_buffer.h"
#include "records.h"

// 0: read (also with no traces); 1: cannot be read, not SEG-2, truncated, not
// decodable, or a trace's SAMPLE_INTERVAL or DELAY is not a finite number or
// no time a survey records (recording_times.h). Nothing is appended on failure.
int readSeg2File(std::string path, std::vector<RawTrace>& traces);
// As above; message tells why a file was refused.
int readSeg2File(std::string path, std::vector<RawTrace>& traces, std::string& message);

// The reader proper, on bytes already in memory.
int parseSeg2Bytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message);

// Reads the file and its trace pointer table. None when the file cannot be
// read, is not SEG-2 or its pointer table is cut short.
std::optional<ByteBuffer> openSeg2File(const std::string& path, unsigned int& traceCount,
                                       std::vector<unsigned int>& pointers);

// Applies SAMPLE_INTERVAL, SOURCE_LOCATION, RECEIVER_LOCATION and DELAY from
// the descriptor strings of one trace. Always 0.
int parseSeg2DescriptorStrings(const std::string& text, RawTrace& trace);
