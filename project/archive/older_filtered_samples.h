#pragma once
// Older projects keep the filtered samples as text in "traces.xml", one
// traceSet element per trace set, some 47 bytes a sample. Such a member is
// read as a stream: the samples go straight into lists of numbers, and the
// rest of the member becomes a small text for the tree reader, so the memory
// a load needs follows the samples, not the member's size.

#include <string>
#include <vector>

class QIODevice;

struct StreamedTraceSets {
    // Per traceSet element, in order: its traces' filtered samples, or the
    // reason the set cannot be used (then the set keeps no samples).
    std::vector<std::vector<std::vector<double>>> sets;
    std::vector<std::string> errors;
};

// Reads the member from input, filling sets, and returns the member without
// its traceSet elements. Throws ProjectFormatError for malformed XML or a
// document type declaration.
std::string streamTracesMember(QIODevice& input, StreamedTraceSets& sets);
