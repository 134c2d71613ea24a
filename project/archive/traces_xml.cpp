#include "traces_xml.h"

#include "document/tomodocument.h"
#include "record_xml.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"

namespace {

[[noreturn]] void refuse(const std::string& key, const std::string& reason)
{
    throw ProjectFormatError("key '" + key + "': " + reason);
}

// The samples a filtered trace replaces.
std::size_t recordedSampleCount(const SeismicTrace& trace)
{
    return trace.waveType == 2 ? trace.samplesDX.size() : trace.samples.size();
}

void loadStoredFiltered(const XmlElement& root, TraceFileList& traces, Logger* logger)
{
    const std::vector<XmlElement> sets = root.children("traceSet");
    traces.filtered.assign(traces.setCount(), {});
    for (std::size_t i = 0; i < traces.filtered.size(); ++i) {
        try {
            if (i >= sets.size())
                throw ProjectFormatError("key 'traceSet' is missing for trace file " + std::to_string(i));
            traces.filtered[i] = readRecords<std::vector<double>>(
                sets[i], [](const XmlElement& trace) { return readDoubles(trace.at("filtered")); });
        } catch (const ProjectFormatError& error) {
            traces.filtered[i].clear();
            reportDefault(logger, std::string(error.what()) +
                                      " [No filtered traces] This is a project saved before version 2019.1");
        }
    }
}

}  // namespace

void saveTraces(XmlWriter& out, const TraceFileList& names, const TomoDocument& document)
{
    out.writeList("filenames", names.filenames);
    out.writeList("filenames_DX", names.filenames_DX);
    out.writeList("filenames_SX", names.filenames_SX);
    out.write("wave_type", std::int32_t(names.wave_type));
    out.writeList("shot_pos", names.shot_pos);
    for (const TraceSet& set : document.traceSets) {
        out.beginList("traceSet");
        for (const SeismicTrace& trace : set.traceSet) {
            out.beginRecord();
            out.writeList("filtered", trace.filtered);
            out.end();
        }
        out.end();
    }
}

void load(const XmlElement& root, TraceFileList& traces, Logger* logger)
{
    traces.filenames = readStrings(root.at("filenames"));
    try {
        std::vector<std::string> dx = readStrings(root.at("filenames_DX"));
        std::vector<std::string> sx = readStrings(root.at("filenames_SX"));
        const int waveType = root.at("wave_type").toInt();
        std::vector<double> shotX = readDoubles(root.at("shot_pos"));
        traces.filenames_DX = std::move(dx);
        traces.filenames_SX = std::move(sx);
        traces.wave_type = waveType;
        traces.shot_pos = std::move(shotX);
    } catch (const ProjectFormatError& error) {
        reportDefault(logger, std::string(error.what()) +
                                  " [No DX and SX filenames.] This is a project saved before version 2019.1");
        traces.filenames_DX.clear();
        traces.filenames_SX.clear();
        traces.shot_pos.clear();
        traces.wave_type = kPWaveSurvey;
    }
    if (!traces.isPWave()) {
        readFiniteDoubles(root.at("shot_pos"));  // names a NaN or infinite shot position
        const std::size_t pairs = traces.filenames_DX.size();
        if (traces.filenames_SX.size() != pairs)
            refuse("filenames_SX", "holds " + std::to_string(traces.filenames_SX.size()) + " names for " +
                                       std::to_string(pairs) + " DX files");
        if (traces.shot_pos.size() != pairs)
            refuse("shot_pos", "holds " + std::to_string(traces.shot_pos.size()) + " positions for " +
                                   std::to_string(pairs) + " shots");
    }
    loadStoredFiltered(root, traces, logger);
}

void applyFilteredSamples(TraceFileList& traces, TomoDocument& document)
{
    const std::size_t sets = std::min(traces.filtered.size(), document.traceSets.size());
    for (std::size_t i = 0; i < sets; ++i) {
        std::vector<std::vector<double>>& stored = traces.filtered[i];
        if (stored.empty())
            continue;
        TraceSet& set = document.traceSets[i];
        const std::string key = "traceSet[" + std::to_string(i) + "]";
        if (stored.size() != set.traceSet.size())
            refuse(key, "holds " + std::to_string(stored.size()) + " traces, its file " +
                            std::to_string(set.traceSet.size()));
        bool any = false;
        for (std::size_t j = 0; j < stored.size(); ++j) {
            const std::size_t samples = recordedSampleCount(set.traceSet[j]);
            if (!stored[j].empty() && stored[j].size() != samples)
                refuse(key + "/value" + std::to_string(j) + "/filtered",
                       "holds " + std::to_string(stored[j].size()) + " samples, the trace " +
                           std::to_string(samples));
            any = any || !stored[j].empty();
        }
        for (std::size_t j = 0; j < stored.size(); ++j)
            set.traceSet[j].filtered = std::move(stored[j]);
        set.hasFiltered = any;
    }
}
