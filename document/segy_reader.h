#pragma once
// Readers of SEG-Y and Seismic Unix (SU) shot files: fixed-length traces with
// sample interval, source and receiver x (with their scalar) and samples.

#include <optional>
#include <string>
#include <vector>

#include "byte_buffer.h"
#include "records.h"
#include "segy_layout.h"

// 0: read (also with no traces); 1: cannot be read, truncated, without samples
// or sample interval, in a sample format that is not decoded, or holding
// several shots (segy_shots.h), or a trace whose delay is no time a survey
// records (recording_times.h). Nothing is appended on failure. On 0 the
// message is empty or a note on what was read (times scalars that are none).
int readSegyFile(std::string path, std::vector<RawTrace>& traces);
int readSegyFile(std::string path, std::vector<RawTrace>& traces, std::string& message);
int readSuFile(std::string path, std::vector<RawTrace>& traces);
int readSuFile(std::string path, std::vector<RawTrace>& traces, std::string& message);

// The readers proper, on bytes already in memory.
int parseSegyBytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message);
int parseSuBytes(const ByteView& bytes, std::vector<RawTrace>& traces, std::string& message);

// Read the file, decide its byte order and lay out its traces; none on failure.
std::optional<ByteBuffer> openSegyFile(const std::string& path, unsigned int& traceCount, SegyLayout& layout);
std::optional<ByteBuffer> openSuFile(const std::string& path, unsigned int& traceCount, SegyLayout& layout);
