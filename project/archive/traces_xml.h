#pragma once
// "traces.xml": the archive names of the trace files, the survey's wave type,
// the S-wave shot positions and the filtered samples of every trace.

#include <string>
#include <vector>

class Logger;
class TomoDocument;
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
    // Filtered samples as stored, per trace set and trace; a set without
    // stored traces leaves the document's set alone.
    std::vector<std::vector<std::vector<double>>> filtered;

    bool isPWave() const { return wave_type == kPWaveSurvey; }
    std::size_t setCount() const { return isPWave() ? filenames.size() : filenames_DX.size(); }
};

// Writes the names and, per trace set of the document, its traces' filtered
// samples (one traceSet element per set, after the names).
void saveTraces(XmlWriter& out, const TraceFileList& names, const TomoDocument& document);
// Older projects: without the S-wave group the survey is read as P waves; a
// trace set that cannot be read keeps no filtered samples. Throws
// ProjectFormatError when the S-wave lists differ in length.
void load(const XmlElement& root, TraceFileList& traces, Logger* logger);

// Gives the document's trace sets the stored filtered samples. Throws
// ProjectFormatError when a stored set does not match its file's traces.
void applyFilteredSamples(TraceFileList& traces, TomoDocument& document);
