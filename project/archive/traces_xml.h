#pragma once
// "traces.xml": the archive names of the trace files, the survey's wave type,
// the S-wave shot positions and where the filtered samples of every trace
// are kept. Filtered samples are stored exactly and compactly in a binary
// member per trace set (little-endian IEEE doubles, trace after trace);
// "traces.xml" names the member and the sample count of each trace. Older
// projects hold them as text in "traces.xml" itself, and still open.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Logger;
class TomoDocument;
struct TraceSet;
struct StreamedTraceSets;
class XmlElement;
class XmlWriter;

constexpr int kPWaveSurvey = 3;
constexpr int kSWaveSurvey = 2;

struct TraceFileList {
    std::vector<std::string> filenames;     // P waves: one shot file per trace set
    std::vector<std::string> filenames_DX;  // S waves: the two files of each shot
    std::vector<std::string> filenames_SX;
    int wave_type = 4;                      // none read yet
    std::vector<double> shot_pos;           // S waves: shot x of each pair
    // Filtered samples as stored as text by older projects, per trace set
    // and trace; a set without stored traces leaves the document's set alone.
    std::vector<std::vector<std::vector<double>>> filtered;
    // The binary members of the filtered samples, per trace set: the entry
    // (empty: none stored) and the sample count of each trace (0: none).
    struct FilteredMember {
        std::string entry;
        std::vector<int> counts;
    };
    std::vector<FilteredMember> filteredMembers;

    bool isPWave() const { return wave_type == kPWaveSurvey; }
    std::size_t setCount() const { return isPWave() ? filenames.size() : filenames_DX.size(); }
};

// Writes the names and the binary members of the filtered samples.
void saveTraces(XmlWriter& out, const TraceFileList& names);

// The binary member of a trace set's filtered samples: entry (empty when no
// trace of the set is filtered), the counts and the member's size.
TraceFileList::FilteredMember filteredMemberOf(const TraceSet& set, std::size_t setIndex);
std::uint64_t filteredBytes(const TraceFileList::FilteredMember& member);
// The first trace of the set whose filtered samples are neither none nor one
// per recorded sample (which the reader refuses), or -1.
int traceWithOtherFilteredCount(const TraceSet& set);
// Streams the set's filtered samples to sink, as the member stores them.
void writeFilteredSamples(const TraceSet& set, const std::function<void(const char*, std::size_t)>& sink);

// The archive entries "traces.xml" names, trace files and binary members
// alike, in order.
std::vector<std::string> namedEntries(const TraceFileList& traces);
// Older projects: without the S-wave group the survey is read as P waves; a
// trace set that cannot be read keeps no filtered samples. Throws
// ProjectFormatError when the S-wave lists differ in length. The text
// samples of older projects are those read from the member's stream (root
// then holds no traceSet elements); they are moved out of streamed.
void load(const XmlElement& root, TraceFileList& traces, Logger* logger, StreamedTraceSets& streamed);

// Gives the document's trace sets the stored filtered samples, the binary
// members read from folder. Throws ProjectFormatError when a stored set does
// not match its file's traces.
void applyFilteredSamples(TraceFileList& traces, TomoDocument& document, const std::string& folder);
