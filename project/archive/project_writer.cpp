/*
 * Saves a document as a zip archive in two phases: every member is first measured against the
 * reader's limits (the document and grid text are kept from that pass), then the members are
 * written in a fixed order. traceSourcesOf gathers the trace file paths, sizes and unique entry
 * names that both phases use. measureMember and checkEntries refuse the save with an ArchiveError
 * before the ZipWriter is opened. Three BesideTasks run alongside the main flow: the deflate
 * choices for the shot files, the rays member, and reading the document text back.
 * ProjectWriter::save keeps a status and an error text, and emits one signal per finished stage,
 * or the failure signal of the stage under way on any exception.
 */
#include "project_writer.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

#include "archive_extraction.h"
#include "document/tomodocument.h"
#include "document/title_limits.h"
#include "document_xml.h"
#include "grid_xml.h"
#include "palettes_xml.h"
#include "project_rays.h"
#include "trace_entry_names.h"
#include "traces_xml.h"
#include "platform/beside_task.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"
#include "zip_writer.h"

namespace {

// The trace files of a survey: what "traces.xml" lists, and where each
// archive entry is copied from.
struct TraceSources {
    // The list written as the traces member; its file names are archive entry names, not source
    // paths.
    TraceFileList list;
    // One name per path, in the same order as paths; for an S-wave survey two per shot, DX then
    // SX.
    std::vector<std::string> entryNames;
    std::vector<std::string> paths;
    // Byte sizes taken from QFileInfo, parallel to paths, used only for the size caps.
    std::vector<std::uint64_t> sizes;
};

// The shot x every trace of an S-wave set shares, or none.
double commonShotX(const TraceSet& set)
{
    // An empty set has no shared shot x, so it gives kUnsetDouble, as a set whose traces differ in
    // x does.
    if (set.traceSet.empty())
        return kUnsetDouble;
    const double x = set.traceSet.front().sourceX;
    for (const SeismicTrace& trace : set.traceSet)
        if (trace.sourceX != x)
            return kUnsetDouble;
    return x;
}

// Throws ArchiveError when a shot lacks its file or files, or when a path is not a readable
// regular file.
TraceSources traceSourcesOf(const TomoDocument& document)
{
    TraceSources sources;
    const std::vector<TraceSet>& sets = document.traceSets;
    // The first set decides the survey kind for every set: a first set with filename_DX set makes
    // every set need both a DX and an SX file.
    const bool pairs = !sets.empty() && !sets.front().filename_DX.empty();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const TraceSet& set = sets[i];
        if (pairs ? set.filename_DX.empty() || set.filename_SX.empty() : set.filename.empty())
            throw ArchiveError("shot " + std::to_string(i + 1) + " has no " +
                               (pairs ? "S-wave pair of files" : "shot file") + " to store");
        if (pairs) {
            // Paths go in DX, SX order, so shot i's pair sits at 2i and 2i+1, which the naming
            // loop below relies on.
            sources.paths.push_back(set.filename_DX);
            sources.paths.push_back(set.filename_SX);
        } else {
            sources.paths.push_back(set.filename);
        }
    }
    // Sizes are read now, before anything is written, so checkEntries can refuse an oversized file
    // up front.
    for (const std::string& path : sources.paths) {
        const QFileInfo info(QString::fromStdString(path));
        if (!info.isFile() || !info.isReadable())
            throw ArchiveError("cannot read the trace file " + path);
        sources.sizes.push_back(std::uint64_t(info.size()));
    }
    TraceFileList& list = sources.list;
    std::vector<std::string> reserved;
    // Filtered-sample members are named first, and their non-empty names are reserved so that no
    // trace file is given the same entry name.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        list.filteredMembers.push_back(filteredMemberOf(sets[i], i));
        if (!list.filteredMembers.back().entry.empty())
            reserved.push_back(list.filteredMembers.back().entry);
    }
    sources.entryNames = traceEntryNames(sources.paths, reserved);
    list.wave_type = pairs ? kSWaveSurvey : kPWaveSurvey;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (pairs) {
            // For example, shot 2 (i = 1) of a pair survey takes entryNames[2] for DX and
            // entryNames[3] for SX.
            list.filenames_DX.push_back(sources.entryNames[2 * i]);
            list.filenames_SX.push_back(sources.entryNames[2 * i + 1]);
            // Only S-wave lists carry shot positions; a shot whose traces disagree on source x
            // stores kUnsetDouble.
            list.shot_pos.push_back(commonShotX(sets[i]));
        } else {
            list.filenames.push_back(sources.entryNames[i]);
        }
    }
    return sources;
}

// A member's text as it was measured, in the blocks the XML writer handed
// over: one string grown to a large grid's 60 MB spent most of the measuring
// copying itself into ever larger memory.
using MemberText = std::vector<std::string>;

// Rounds up to whole mebibytes: 1 byte gives "1 MB", 1048577 bytes gives "2 MB", and 0 gives "0
// MB".
std::string megabytes(std::uint64_t bytes)
{
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// A member as the reader will judge it, written to nowhere: its bytes and
// elements against the reader's caps.
std::uint64_t measureMember(const char* name, const std::function<void(XmlWriter&)>& keys, const XmlLimits& limits,
                            const std::string& advice, MemberText* text = nullptr)
{
    XmlElementCounter counter(limits);
    std::uint64_t bytes = 0;
    try {
        // The size check runs before a block is counted or kept, so the first block that passes
        // maxBytes stops the measuring; without text the sink keeps no bytes.
        XmlWriter out([&](const char* data, std::size_t size) {
            bytes += size;
            if (bytes > limits.maxBytes)
                throw ProjectFormatError("it would hold more than the " + megabytes(limits.maxBytes) +
                                         " a member of a project may hold");
            counter.add(data, size);
            if (text)
                text->emplace_back(data, size);
        });
        keys(out);
        out.finish();
    } catch (const ProjectFormatError& error) {
        // Any ProjectFormatError raised while writing becomes one ArchiveError naming the member
        // and carrying the caller's advice; other exceptions pass through unchanged.
        throw ArchiveError(std::string("the project cannot be saved: ") + name + ": " + error.what() + ". " + advice);
    }
    // The member's total bytes, which the caller adds to the archive's total for checkEntries.
    return bytes;
}

// The document member read back as the reader reads it: a value it would
// refuse (a position that is not a finite number, say) is found here.
void checkDocumentReads(const MemberText& text, const XmlLimits& limits)
{
    // The blocks are joined into a string reserved to their exact total, so the join copies each
    // byte once with no regrowth.
    std::string joined;
    std::size_t size = 0;
    for (const std::string& block : text)
        size += block.size();
    joined.reserve(size);
    for (const std::string& block : text)
        joined += block;
    try {
        // The text is parsed with the same XML limits and loaded into a throwaway document, so
        // only the reader's refusals matter and the saved document is untouched.
        const std::unique_ptr<XmlTree> tree = XmlTree::parse(std::move(joined), limits);
        TomoDocument scratch;
        loadDocument(tree->root(), scratch);
    } catch (const ProjectFormatError& error) {
        throw ArchiveError(std::string("the project cannot be saved: ") + ProjectMember::Document + ": " +
                           error.what() + ". Correct that value and save again.");
    }
}

// What the reader would refuse, refused before the archive is begun: the
// title, each entry against its cap, the entries together, their number.
void checkEntries(const TomoDocument& document, const TraceSources& traces, std::uint64_t memberBytes,
                  std::size_t members, const ProjectLimits& limits)
{
    if (document.title.size() > kMaxTitleBytes)
        throw ArchiveError("the project cannot be saved: its title holds " + std::to_string(document.title.size()) +
                           " bytes, more than the " + std::to_string(kMaxTitleBytes) +
                           " a project may hold. Shorten the title.");
    // Each trace file and each shot's filtered member is held to the per-entry cap; all of them,
    // plus the XML members, are then held to the total and count caps.
    const std::uint64_t cap = limits.extraction.maxEntryBytes;
    std::uint64_t total = memberBytes;
    // members counts the XML members already measured; each trace file and each filtered member
    // adds one, so 4 members, 2 shot files and 1 filtered shot give 7.
    std::size_t entries = members;
    for (std::size_t k = 0; k < traces.paths.size(); ++k) {
        if (traces.sizes[k] > cap)
            throw ArchiveError("the project cannot be saved: the trace file " + traces.paths[k] + " holds " +
                               megabytes(traces.sizes[k]) + ", more than the " + megabytes(cap) +
                               " a trace file of a project may hold. Remove that shot, or write its traces to "
                               "smaller files, and save again.");
        total += traces.sizes[k];
        ++entries;
    }
    const std::vector<TraceFileList::FilteredMember>& filtered = traces.list.filteredMembers;
    for (std::size_t i = 0; i < filtered.size(); ++i) {
        // A shot without filtered samples has no member, so it is neither checked nor counted.
        if (filtered[i].entry.empty())
            continue;
        // A non-negative result is the index of a trace whose filtered sample count differs from
        // its recorded sample count.
        const int trace = traceWithOtherFilteredCount(document.traceSets[i]);
        if (trace >= 0)
            throw ArchiveError("the project cannot be saved: trace " + std::to_string(trace + 1) + " of shot " +
                               std::to_string(i + 1) + " holds " +
                               std::to_string(document.traceSets[i].traceSet[std::size_t(trace)].filtered.size()) +
                               " filtered samples, not one per recorded sample. Apply the filter to that shot "
                               "again and save.");
        const std::uint64_t bytes = filteredBytes(filtered[i]);
        if (bytes > cap)
            throw ArchiveError("the project cannot be saved: the filtered samples of shot " + std::to_string(i + 1) +
                               " take " + megabytes(bytes) + ", more than the " + megabytes(cap) +
                               " a project may hold for one shot. Remove the filter from that shot and save again.");
        total += bytes;
        ++entries;
    }
    // The rays are included only when save calls this again with their size.
    if (total > limits.extraction.maxTotalBytes)
        throw ArchiveError("the project cannot be saved: it would hold " + megabytes(total) + ", more than the " +
                           megabytes(limits.extraction.maxTotalBytes) +
                           " a project may hold. Remove filters or shots, or split the survey into several "
                           "projects.");
    if (entries > limits.extraction.maxEntries)
        throw ArchiveError("the project cannot be saved: it would hold " + std::to_string(entries) +
                           " files, more than the " + std::to_string(limits.extraction.maxEntries) +
                           " a project may hold. Split the survey into several projects.");
}

// A member written as it was measured.
void writeText(ZipWriter& zip, const char* name, const MemberText& text)
{
    // The kept blocks go to the entry in order, so the stored bytes are exactly the bytes that
    // were measured and checked.
    zip.addEntry(name, [&](const ZipWriter::Sink& sink) {
        for (const std::string& block : text)
            sink(block.data(), block.size());
    });
}

// Swapping with an empty vector frees the blocks and the vector's own capacity, which clear()
// would keep allocated.
void release(MemberText& text) { MemberText().swap(text); }

// A small member is generated again from its keys rather than kept from the measuring.
void writeMember(ZipWriter& zip, const char* name, const std::function<void(XmlWriter&)>& keys)
{
    zip.addEntry(name, [&](const ZipWriter::Sink& sink) {
        XmlWriter out(sink);
        keys(out);
        out.finish();
    });
}

}  // namespace

ProjectWriter::ProjectWriter(QObject* parent) : QObject(parent) {}

int ProjectWriter::save(const std::string& targetPath, const TomoDocument& document, ProjectMemberUnits units)
{
    // Each save starts as failed with no entries and no error text, so an exception anywhere
    // leaves ProjectFailed.
    status = ProjectFailed;
    entriesWritten = 0;
    errorText.clear();
    // The failure signal of the stage under way.
    void (ProjectWriter::*failed)() = &ProjectWriter::error_saved_traces;
    // Between steps, stage checks for cancellation and switches the failure signal that a later
    // exception will emit.
    const auto stage = [&](void (ProjectWriter::*onFailure)()) {
        if (cancelRequested)
            throw WritingCancelled();
        failed = onFailure;
    };
    try {
        // An unreadable or missing trace file fails here and emits error_saved_traces, the initial
        // failure signal.
        const TraceSources traces = traceSourcesOf(document);
        // Without a palettes unit, a PaletteMemberUnit built on nullptr is written, so the
        // palettes member is counted and written on every save.
        const PaletteMemberUnit noPalettes(nullptr);
        const ProjectMemberUnit& palettes =
            units.palettes ? *units.palettes : static_cast<const ProjectMemberUnit&>(noPalettes);
        // The refraction member is measured, counted and written only when a unit is given and it
        // has content.
        const bool withRefraction = units.refraction && units.refraction->hasContent();
        const GridValues grid = gridValuesOf(document);
        const auto documentKeys = [&](XmlWriter& out) { saveDocument(out, document); };
        const auto gridKeys = [&](XmlWriter& out) { ::save(out, grid); };
        const auto tracesKeys = [&](XmlWriter& out) { saveTraces(out, traces.list); };
        const auto paletteKeys = [&](XmlWriter& out) { palettes.write(out); };
        const auto refractionKeys = [&](XmlWriter& out) { units.refraction->write(out); };

        // Whether each shot file is worth deflating is tried beside the
        // measuring.
        BesideTask<std::vector<bool>> deflateTraces([&traces] { return ZipWriter::worthDeflating(traces.paths); });
        // The rays spare a reopened project tracing them again; they are
        // worked out beside the rest of the save and stored last, their size
        // judged with the others' then.
        BesideTask<std::string> raysMember([&document] { return raysMemberOf(document); });

        // Nothing is written of a project that could not be opened again.
        // The two large members are written as they were measured.
        const std::string split = "Split the survey into several projects.";
        // Filled by measureMember and written by writeText. The grid text is freed right after it
        // is stored; the document text is freed only after the read-back check is done with it.
        MemberText documentText, gridText;
        // The grid is measured beside the document; the document's refusal
        // is the one told when both would be refused, as it comes first.
        BesideTask<std::uint64_t> gridBytes([&] {
            // Runs on another thread; gridText is touched only by this task until gridBytes.get()
            // returns.
            return measureMember(ProjectMember::Grid, gridKeys, limits.xml,
                                 "Choose a coarser grid (Project > Grid...).", &gridText);
        });
        std::uint64_t memberBytes = measureMember(ProjectMember::Document, documentKeys, limits.xml, split,
                                                  &documentText);
        memberBytes += gridBytes.get();
        memberBytes += measureMember(ProjectMember::Traces, tracesKeys, limits.xml, split) +
                       measureMember(ProjectMember::Palettes, paletteKeys, limits.xml,
                                     "Remove palettes you do not need.");
        if (withRefraction)
            memberBytes += measureMember(ProjectMember::Refraction, refractionKeys, limits.xml, split);
        // Document, grid, traces and palettes, plus refraction when present.
        const std::size_t members = withRefraction ? 5 : 4;
        // Everything except the rays is judged here, before the target archive is opened.
        checkEntries(document, traces, memberBytes, members, limits);
        // Reading the document back takes as long as copying a large
        // survey's shot files: it runs beside the writing, and a refusal
        // still leaves the target as it was (the archive is committed last).
        BesideTask<void> documentReads([&documentText, this] { checkDocumentReads(documentText, limits.xml); });
        // Its refusal is reported as it was before any writing.
        const auto refusedBeforeWriting = [&](const std::function<void()>& check) {
            const auto during = failed;
            failed = &ProjectWriter::error_saved_traces;
            check();
            // The signal is restored only when check returns; if check throws, failed stays on
            // error_saved_traces for the catch below.
            failed = during;
        };

        stage(&ProjectWriter::error_saved_compressed);
        ZipWriter zip(targetPath);

        stage(&ProjectWriter::error_saved_tomo_xml);
        writeText(zip, ProjectMember::Document, documentText);  // only read beside the check
        ++entriesWritten;
        emit saved_tomo_xml();

        stage(&ProjectWriter::error_saved_grid);
        writeText(zip, ProjectMember::Grid, gridText);
        // The grid text is freed once it is stored, which lowers peak memory while the shot files
        // are copied.
        release(gridText);
        ++entriesWritten;
        emit saved_grid();

        stage(&ProjectWriter::error_saved_traces);
        writeMember(zip, ProjectMember::Traces, tracesKeys);
        ++entriesWritten;
        emit saved_traces();

        stage(&ProjectWriter::error_saved_palettes);
        writeMember(zip, ProjectMember::Palettes, paletteKeys);
        ++entriesWritten;
        emit saved_palettes();

        if (withRefraction) {
            stage(&ProjectWriter::error_saved_refraction);
            writeMember(zip, ProjectMember::Refraction, refractionKeys);
            ++entriesWritten;
            emit saved_refraction();
        }

        stage(&ProjectWriter::error_saved_compressed);
        const int n = static_cast<int>(traces.paths.size());
        // Waits for the deflate choices, one per path in path order.
        const std::vector<bool> deflate = deflateTraces.get();
        for (int k = 0; k < n; ++k) {
            const std::size_t i = std::size_t(k);
            // The cancel flag is passed on so that a long copy can stop partway.
            zip.addFile(traces.entryNames[i], traces.paths[i], deflate[i], &cancelRequested);
            ++entriesWritten;
            // Progress is 1-based: with 3 files the signal gives (1, 3), (2, 3), then (3, 3).
            emit saved_trace_file(k + 1, n);
        }
        // Filtered members are written in shot order straight from the document's samples, and
        // they raise no stage signal.
        for (std::size_t i = 0; i < traces.list.filteredMembers.size(); ++i) {
            const std::string& entry = traces.list.filteredMembers[i].entry;
            if (entry.empty())
                continue;
            if (cancelRequested)
                throw WritingCancelled();
            zip.addEntry(entry, [&](const ZipWriter::Sink& sink) { writeFilteredSamples(document.traceSets[i], sink); });
            ++entriesWritten;
        }

        stage(&ProjectWriter::error_saved_compressed);
        // Waits for the rays; an empty result means no rays member is stored.
        const std::string rays = raysMember.get();
        if (!rays.empty()) {
            // The rays are judged together with everything else: checkEntries is repeated with
            // their bytes and one more entry, and a refusal is reported as one made before
            // writing.
            refusedBeforeWriting([&] { checkEntries(document, traces, memberBytes + rays.size(), members + 1, limits); });
            zip.addEntry(ProjectMember::Rays, [&](const ZipWriter::Sink& sink) { sink(rays.data(), rays.size()); });
            ++entriesWritten;
        }
        // Waits for the read-back of the document text; documentText must outlive this wait, which
        // is why it is released only afterwards.
        refusedBeforeWriting([&] { documentReads.get(); });
        release(documentText);
        zip.close();
        emit saved_compressed();
        // A final cancellation check sits between close and commit, so a cancel that arrives after
        // close still stops the save before commit.
        stage(&ProjectWriter::error_saved_compressed);
        zip.commit();
        status = ProjectDone;
        emit saved_completed();
    } catch (const WritingCancelled&) {
        // Cancellation emits no failure signal; it only sets the status and the text.
        status = ProjectCancelled;
        errorText = "the save was cancelled";
    } catch (const std::exception& error) {
        errorText = error.what();
        // Emits the failure signal of the stage under way through the member pointer.
        emit(this->*failed)();
    } catch (...) {
        // Exceptions not derived from std::exception carry no message, so the target path is
        // reported instead.
        errorText = "an unexpected error while saving " + targetPath;
        emit(this->*failed)();
    }
    // The same value left in status: ProjectDone, ProjectCancelled or ProjectFailed.
    return status;
}
