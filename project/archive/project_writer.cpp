#include "project_writer.h"

#include <QFileInfo>

#include <algorithm>

#include "archive_extraction.h"
#include "document/tomodocument.h"
#include "document_xml.h"
#include "grid_xml.h"
#include "palettes_xml.h"
#include "trace_entry_names.h"
#include "traces_xml.h"
#include "platform/xml/xml_writer.h"
#include "zip_writer.h"

namespace {

// The trace files of a survey: what "traces.xml" lists, and where each
// archive entry is copied from.
struct TraceSources {
    TraceFileList list;
    std::vector<std::string> entryNames;
    std::vector<std::string> paths;
};

// The shot x every trace of an S-wave set shares, or none.
double commonShotX(const TraceSet& set)
{
    if (set.traceSet.empty())
        return kUnsetDouble;
    const double x = set.traceSet.front().sourceX;
    for (const SeismicTrace& trace : set.traceSet)
        if (trace.sourceX != x)
            return kUnsetDouble;
    return x;
}

TraceSources traceSourcesOf(const TomoDocument& document)
{
    TraceSources sources;
    const std::vector<TraceSet>& sets = document.traceSets;
    const bool pairs = !sets.empty() && !sets.front().filename_DX.empty();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const TraceSet& set = sets[i];
        if (pairs ? set.filename_DX.empty() || set.filename_SX.empty() : set.filename.empty())
            throw ArchiveError("shot " + std::to_string(i + 1) + " has no " +
                               (pairs ? "S-wave pair of files" : "shot file") + " to store");
        if (pairs) {
            sources.paths.push_back(set.filename_DX);
            sources.paths.push_back(set.filename_SX);
        } else {
            sources.paths.push_back(set.filename);
        }
    }
    for (const std::string& path : sources.paths) {
        const QFileInfo info(QString::fromStdString(path));
        if (!info.isFile() || !info.isReadable())
            throw ArchiveError("cannot read the trace file " + path);
    }
    sources.entryNames = traceEntryNames(sources.paths);
    TraceFileList& list = sources.list;
    list.wave_type = pairs ? kSWaveSurvey : kPWaveSurvey;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (pairs) {
            list.filenames_DX.push_back(sources.entryNames[2 * i]);
            list.filenames_SX.push_back(sources.entryNames[2 * i + 1]);
            list.shot_pos.push_back(commonShotX(sets[i]));
        } else {
            list.filenames.push_back(sources.entryNames[i]);
        }
    }
    return sources;
}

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
    status = ProjectFailed;
    entriesWritten = 0;
    errorText.clear();
    // The failure signal of the stage under way.
    void (ProjectWriter::*failed)() = &ProjectWriter::error_saved_traces;
    const auto stage = [&](void (ProjectWriter::*onFailure)()) {
        if (cancelRequested)
            throw WritingCancelled();
        failed = onFailure;
    };
    try {
        const TraceSources traces = traceSourcesOf(document);
        stage(&ProjectWriter::error_saved_compressed);
        ZipWriter zip(targetPath);

        stage(&ProjectWriter::error_saved_tomo_xml);
        writeMember(zip, ProjectMember::Document, [&](XmlWriter& out) { saveDocument(out, document); });
        ++entriesWritten;
        emit saved_tomo_xml();

        stage(&ProjectWriter::error_saved_grid);
        writeMember(zip, ProjectMember::Grid, [&](XmlWriter& out) { ::save(out, gridValuesOf(document)); });
        ++entriesWritten;
        emit saved_grid();

        stage(&ProjectWriter::error_saved_traces);
        writeMember(zip, ProjectMember::Traces, [&](XmlWriter& out) { saveTraces(out, traces.list, document); });
        ++entriesWritten;
        emit saved_traces();

        stage(&ProjectWriter::error_saved_palettes);
        const PaletteMemberUnit noPalettes(nullptr);
        const ProjectMemberUnit& palettes =
            units.palettes ? *units.palettes : static_cast<const ProjectMemberUnit&>(noPalettes);
        writeMember(zip, ProjectMember::Palettes, [&](XmlWriter& out) { palettes.write(out); });
        ++entriesWritten;
        emit saved_palettes();

        if (units.refraction && units.refraction->hasContent()) {
            stage(&ProjectWriter::error_saved_refraction);
            writeMember(zip, ProjectMember::Refraction, [&](XmlWriter& out) { units.refraction->write(out); });
            ++entriesWritten;
            emit saved_refraction();
        }

        stage(&ProjectWriter::error_saved_compressed);
        const int n = static_cast<int>(traces.paths.size());
        for (int k = 0; k < n; ++k) {
            zip.addFile(traces.entryNames[std::size_t(k)], traces.paths[std::size_t(k)], &cancelRequested);
            ++entriesWritten;
            emit saved_trace_file(k + 1, n);
        }
        zip.close();
        emit saved_compressed();
        stage(&ProjectWriter::error_saved_compressed);
        zip.commit();
        status = ProjectDone;
        emit saved_completed();
    } catch (const WritingCancelled&) {
        status = ProjectCancelled;
        errorText = "the save was cancelled";
    } catch (const std::exception& error) {
        errorText = error.what();
        emit(this->*failed)();
    } catch (...) {
        errorText = "an unexpected error while saving " + targetPath;
        emit(this->*failed)();
    }
    return status;
}
