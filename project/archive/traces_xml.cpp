/*
 * Saves and loads "traces.xml", which holds the trace file names, the wave type, the shot
 * positions and the list of filtered-sample members. load() reads the names and treats projects
 * that lack the S-wave keys as P-wave. It then checks the pair lists, rewrites names into their
 * extraction form, and takes the filtered samples from either the members or the streamed sets of
 * the older format. After the trace files are read, applyFilteredSamples checks the counts and
 * moves the filtered samples into the document's trace sets. On the save side, filteredMemberOf,
 * filteredBytes and writeFilteredSamples describe and produce the raw little-endian double files
 * that the load side checks against.
 */
#include "traces_xml.h"

#include <QFile>
#include <QtEndian>

#include <set>

#include "archive_extraction.h"
#include "older_filtered_samples.h"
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
    // A trace with waveType 2 keeps its samples in samplesDX, so its filtered samples are counted
    // against that list.
    return trace.waveType == 2 ? trace.samplesDX.size() : trace.samples.size();
}

void reportNoFiltered(Logger* logger, const std::string& reason)
{
    reportDefault(logger, reason + " [No filtered traces] This is a project saved before version 2019.1");
}

void useStreamedFiltered(StreamedTraceSets& streamed, TraceFileList& traces, Logger* logger)
{
    // One slot per shot, empty by default; a missing or failed streamed set is only reported and
    // leaves its slot empty rather than stopping the load.
    traces.filtered.assign(traces.setCount(), {});
    for (std::size_t i = 0; i < traces.filtered.size(); ++i) {
        if (i >= streamed.sets.size())
            reportNoFiltered(logger, "key 'traceSet' is missing for trace file " + std::to_string(i));
        else if (!streamed.errors[i].empty())
            reportNoFiltered(logger, streamed.errors[i]);
        else
            traces.filtered[i] = std::move(streamed.sets[i]);
    }
}

void loadFilteredMembers(const XmlElement& list, TraceFileList& traces)
{
    traces.filteredMembers = readRecords<TraceFileList::FilteredMember>(list, [](const XmlElement& set) {
        TraceFileList::FilteredMember member;
        member.entry = set.at("entry").toString();
        member.counts = readInts(set.at("counts"));
        return member;
    });
    // There is one member per trace set, including sets without filtered samples, whose entry is
    // empty.
    if (traces.filteredMembers.size() != traces.setCount())
        refuse("filteredSamples", "holds " + std::to_string(traces.filteredMembers.size()) + " trace sets for " +
                                      std::to_string(traces.setCount()) + " shots");
}

// An entry name as the extraction writes it: "./101.dat" is "101.dat".
std::string entryName(const std::string& name, const char* key)
{
    // A name that safeEntryName rejects (ArchiveError) and one it maps to empty are treated the
    // same: no extracted file could carry it.
    std::string safe;
    try {
        safe = safeEntryName(name);
    } catch (const ArchiveError&) {
    }
    if (safe.empty())  // no extraction writes it
        throw ProjectFormatError(std::string("key '") + key + "' names '" + name +
                                 "', which the archive does not hold");
    return safe;
}

void normaliseNames(std::vector<std::string>& names, const char* key)
{
    for (std::string& name : names)
        name = entryName(name, key);
}

// Each archive entry feeds one trace set once: a name given twice would load
// a shot twice and lose another at the next save.
void refuseRepeatedNames(const TraceFileList& traces)
{
    std::set<std::string> seen;
    // namedEntries includes the filtered members, so a trace file and a member sharing a name are
    // refused too.
    for (const std::string& name : namedEntries(traces))
        if (!seen.insert(name).second)
            throw ProjectFormatError("'" + name + "' is named more than once");
}

// Reads the member's doubles straight into the traces' lists.
void readFilteredMember(const std::string& path, const std::string& key, std::vector<SeismicTrace>& traces,
                        const TraceFileList::FilteredMember& member)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        refuse(key, "its filtered samples cannot be read: " + file.errorString().toStdString());
    const std::vector<int>& counts = member.counts;
    // Size check before reading: counts {1000, 0, 1000} require exactly 16000 bytes, so the
    // per-trace reads below cannot run past the end of the file.
    const std::uint64_t expected = filteredBytes(member);
    if (std::uint64_t(file.size()) != expected)
        refuse(key, "holds " + std::to_string(file.size()) + " bytes of filtered samples, its counts " +
                        std::to_string(expected));
    for (std::size_t j = 0; j < traces.size(); ++j) {
        // Expects counts to hold one non-negative value per trace; applyFilteredSamples checks
        // both before calling.
        std::vector<double> samples(static_cast<std::size_t>(counts[j]));
        const qint64 bytes = qint64(samples.size() * sizeof(double));
        // A zero count reads nothing and leaves that trace with empty filtered samples.
        if (bytes > 0 && file.read(reinterpret_cast<char*>(samples.data()), bytes) != bytes)
            refuse(key, "its filtered samples cannot be read: " + file.errorString().toStdString());
        // The file is little-endian; on a big-endian host each value is converted in place.
        if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
            for (double& value : samples)
                qFromLittleEndian<double>(&value, 1, &value);
        traces[j].filtered = std::move(samples);
    }
}

}  // namespace

// For set index 0 the entry is "filtered_1.f64"; a set with no filtered samples gets an empty
// entry and no counts, so no member file is written for it.
TraceFileList::FilteredMember filteredMemberOf(const TraceSet& set, std::size_t setIndex)
{
    TraceFileList::FilteredMember member;
    bool any = false;
    for (const SeismicTrace& trace : set.traceSet) {
        member.counts.push_back(int(trace.filtered.size()));
        any = any || !trace.filtered.empty();
    }
    if (any)
        member.entry = "filtered_" + std::to_string(setIndex + 1) + ".f64";
    else
        member.counts.clear();
    return member;
}

// Returns the first trace whose filtered count is neither 0 nor its recorded sample count, or -1;
// such a set would be refused by applyFilteredSamples when loaded.
int traceWithOtherFilteredCount(const TraceSet& set)
{
    for (std::size_t j = 0; j < set.traceSet.size(); ++j) {
        const std::size_t count = set.traceSet[j].filtered.size();
        if (count != 0 && count != recordedSampleCount(set.traceSet[j]))
            return int(j);
    }
    return -1;
}

std::uint64_t filteredBytes(const TraceFileList::FilteredMember& member)
{
    std::uint64_t bytes = 0;
    for (int count : member.counts)
        bytes += std::uint64_t(count) * sizeof(double);
    return bytes;
}

void writeFilteredSamples(const TraceSet& set, const std::function<void(const char*, std::size_t)>& sink)
{
    std::vector<double> block;
    for (const SeismicTrace& trace : set.traceSet) {
        // On a little-endian host the trace's doubles are written as they are; otherwise a
        // converted copy in block, reused for each trace, is written. The traces are written in
        // the same order as their counts.
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            sink(reinterpret_cast<const char*>(trace.filtered.data()), trace.filtered.size() * sizeof(double));
            continue;
        }
        block.resize(trace.filtered.size());
        qToLittleEndian<double>(trace.filtered.data(), qsizetype(block.size()), block.data());
        sink(reinterpret_cast<const char*>(block.data()), block.size() * sizeof(double));
    }
}

std::vector<std::string> namedEntries(const TraceFileList& traces)
{
    // P-wave names are filenames; S-wave names are all DX files followed by all SX files.
    std::vector<std::string> names = traces.filenames;
    if (!traces.isPWave()) {
        names = traces.filenames_DX;
        names.insert(names.end(), traces.filenames_SX.begin(), traces.filenames_SX.end());
    }
    for (const TraceFileList::FilteredMember& member : traces.filteredMembers)
        if (!member.entry.empty())
            names.push_back(member.entry);
    return names;
}

void saveTraces(XmlWriter& out, const TraceFileList& names)
{
    out.writeList("filenames", names.filenames);
    out.writeList("filenames_DX", names.filenames_DX);
    out.writeList("filenames_SX", names.filenames_SX);
    out.write("wave_type", std::int32_t(names.wave_type));
    out.writeList("shot_pos", names.shot_pos);
    // Always written, so a project saved here is loaded through the members, never through the
    // streamed sets.
    out.writeRecords("filteredSamples", names.filteredMembers,
                     [](XmlWriter& w, const TraceFileList::FilteredMember& member) {
                         w.write("entry", member.entry);
                         w.writeList("counts", member.counts);
                     });
}

void load(const XmlElement& root, TraceFileList& traces, Logger* logger, StreamedTraceSets& streamed)
{
    traces.filenames = readStrings(root.at("filenames"));
    // The four keys are read into locals and assigned only once all have been read, so a project
    // lacking any of them is treated entirely as P-wave, with empty S-wave lists.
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
        // Called only for its throw; the value was already read into shot_pos.
        readFiniteDoubles(root.at("shot_pos"));  // names a NaN or infinite shot position
        const std::size_t pairs = traces.filenames_DX.size();
        if (traces.filenames_SX.size() != pairs)
            refuse("filenames_SX", "holds " + std::to_string(traces.filenames_SX.size()) + " names for " +
                                       std::to_string(pairs) + " DX files");
        if (traces.shot_pos.size() != pairs)
            refuse("shot_pos", "holds " + std::to_string(traces.shot_pos.size()) + " positions for " +
                                   std::to_string(pairs) + " shots");
    }
    // Names are stored as the extraction writes them ("./101.dat" becomes "101.dat"), so lookups
    // in the archive's entries match.
    normaliseNames(traces.filenames, "filenames");
    normaliseNames(traces.filenames_DX, "filenames_DX");
    normaliseNames(traces.filenames_SX, "filenames_SX");
    // Both filtered sources are reset, and the branch below fills exactly one of them.
    traces.filtered.clear();
    traces.filteredMembers.clear();
    if (const std::optional<XmlElement> members = root.find("filteredSamples")) {
        loadFilteredMembers(*members, traces);
        for (TraceFileList::FilteredMember& member : traces.filteredMembers)
            if (!member.entry.empty())
                member.entry = entryName(member.entry, "filteredSamples");
    } else {
        useStreamedFiltered(streamed, traces, logger);
    }
    // Runs after normalisation, so "./a.dat" and "a.dat" count as the same entry.
    refuseRepeatedNames(traces);
}

void applyFilteredSamples(TraceFileList& traces, TomoDocument& document, const std::string& folder)
{
    // Sets beyond the shorter of the two lists are left untouched.
    const std::size_t members = std::min(traces.filteredMembers.size(), document.traceSets.size());
    for (std::size_t i = 0; i < members; ++i) {
        const TraceFileList::FilteredMember& member = traces.filteredMembers[i];
        if (member.entry.empty())
            continue;
        TraceSet& set = document.traceSets[i];
        const std::string key = "filteredSamples[" + std::to_string(i) + "]";
        // All counts are checked before anything is read: each must be 0 or equal the trace's
        // recorded sample count.
        if (member.counts.size() != set.traceSet.size())
            refuse(key, "holds " + std::to_string(member.counts.size()) + " traces, its file " +
                            std::to_string(set.traceSet.size()));
        bool any = false;
        for (std::size_t j = 0; j < member.counts.size(); ++j) {
            const std::size_t samples = recordedSampleCount(set.traceSet[j]);
            const int count = member.counts[j];
            if (count != 0 && (count < 0 || std::size_t(count) != samples))
                refuse(key + "/counts", "gives " + std::to_string(count) + " samples to trace " +
                                            std::to_string(j) + ", which holds " + std::to_string(samples));
            any = any || count != 0;
        }
        // The extracted member file is deleted only after a successful read; a refused member
        // stays in the folder.
        readFilteredMember(folder + member.entry, key, set.traceSet, member);
        set.markChanged();
        QFile::remove(QString::fromStdString(folder + member.entry));
        set.hasFiltered = any;
    }
    // Streamed sets get the same checks, and their samples are moved in only after every trace has
    // passed, so a refused set keeps its previous filtered samples.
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
        set.markChanged();
        set.hasFiltered = any;
    }
}
