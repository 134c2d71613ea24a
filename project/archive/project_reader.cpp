/*
 * Loads a project archive into a ProjectContent in fixed stages. read_ZIP extracts the XML
 * members, counting their elements as they stream in. loadMembers reads the document, then reads
 * trace files alongside grid building, then moves the trace sets, filtered samples, refraction
 * data and stored rays into place. Each stage raises its own success or error signal. A
 * LoadStopped or any other exception ends the load, and load turns it into status and errorText
 * and drops the extraction folder. cancelRequested is polled between stages and is also handed to
 * extraction and grid building.
 */
#include "project_reader.h"

#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <memory>
#include <optional>

#include "document/logger.h"
#include "document_xml.h"
#include "grid_load_progress.h"
#include "load_stopped.h"
#include "older_filtered_samples.h"
#include "palettes_xml.h"
#include "project_rays.h"
#include "refraction_xml.h"
#include "trace_file_progress.h"
#include "trace_file_reading.h"
#include "traces_xml.h"

namespace {

// Prefixes the member name, giving messages such as "grid.xml: key ...".
ProjectFormatError inMember(const char* member, const std::exception& error)
{
    return ProjectFormatError(std::string(member) + ": " + error.what());
}

}  // namespace

projectReader::projectReader(QObject* parent) : QObject(parent) {}

void projectReader::checkCancel() const
{
    // The cancel travels as a LoadStopped with ProjectCancelled, so load records status 2 and
    // guarded raises no error signal for it.
    if (cancelRequested)
        throw loadCancelled();
}

// Parses one member and hands its root to read; member files are removed
// once read, as the trace files are all a later save needs of the folder.
template <class Read>
int projectReader::readMember(const std::string& path, const char* member, Read read)
{
    QFile file(QString::fromStdString(path));
    // An absent or unopenable file returns 1, which callers treat as a missing member rather than
    // a failure.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return 1;
    try {
        const std::unique_ptr<XmlTree> tree = XmlTree::parse(file, limits.xml);
        read(tree->root());
    } catch (const ProjectFormatError& error) {
        // Only ProjectFormatError gets the member prefix; other exceptions pass through unchanged.
        throw inMember(member, error);
    }
    file.close();
    // refraction.xml stays on disk. The other members are removed only after a successful read;
    // after a throw, the whole folder is dropped by load.
    if (std::string(member) != ProjectMember::Refraction)
        file.remove();
    return 0;
}

int projectReader::read_ZIP(const std::string& archivePath, const std::string& folder)
{
    // The XML members first; the trace files once "traces.xml" has named them.
    WantedEntries members;
    for (const char* member : {ProjectMember::Document, ProjectMember::Grid, ProjectMember::Traces,
                               ProjectMember::Palettes, ProjectMember::Refraction}) {
        // Millions of tiny elements are refused while they stream in, before
        // the member is written out.
        auto counter = std::make_shared<XmlElementCounter>(limits.xml);
        // Each member has its own counter and a cap of maxBytes. A counter error becomes an
        // ArchiveError, so extract catches it and reports it as errorText.
        members[member] = WantedEntry(limits.xml.maxBytes, [counter, member](const char* data, std::size_t size) {
            try {
                counter->add(data, size);
            } catch (const ProjectFormatError& error) {
                throw ArchiveError(std::string(member) + ": " + error.what());
            }
        });
    }
    // Both are reset for each load. extractedBytes then grows through this extraction and through
    // the later trace-file extraction, which receives a pointer to it.
    entries.clear();
    extractedBytes = 0;
    if (extract(archivePath, folder, members) != 0)
        return 1;
    // Other members may be absent; only the document member is required.
    if (!entries.count(ProjectMember::Document)) {
        errorText = std::string("the archive holds no ") + ProjectMember::Document;
        return 1;
    }
    return 0;
}

int projectReader::extract(const std::string& archivePath, const std::string& folder, const WantedEntries& wanted)
{
    try {
        entries = extractArchive(archivePath, folder, wanted, limits.extraction, extractedBytes, &cancelRequested)
                      .entries;
    } catch (const ArchiveError& error) {
        errorText = error.what();
        return 1;
    } catch (const ExtractionCancelled&) {
        // A cancel during extraction becomes the load's cancel status.
        throw loadCancelled();
    }
    return 0;
}

int projectReader::load_tomo_xml(const std::string& path, TomoDocument& document)
{
    return readMember(path, ProjectMember::Document, [&](const XmlElement& root) { loadDocument(root, document); });
}

int projectReader::load_grid(const std::string& path, GridValues& grid)
{
    return readMember(path, ProjectMember::Grid, [&](const XmlElement& root) { ::load(root, grid); });
}

// Read as a stream: an older project's text samples may make the member far
// larger than the samples it holds.
int projectReader::load_traces(const std::string& path, TraceFileList& traces, Logger* logger)
{
    QFile file(QString::fromStdString(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return 1;
    try {
        // The whole file is checked against maxBytes before streaming, because the tree parser
        // only sees the copy without the samples. For example, a maxBytes of 67108864 is reported
        // as 64 MB.
        if (std::uint64_t(file.size()) > limits.xml.maxBytes)
            throw ProjectFormatError("the member is larger than the " + std::to_string(limits.xml.maxBytes >> 20) +
                                     " MB it may hold");
        StreamedTraceSets streamed;
        const std::unique_ptr<XmlTree> tree = XmlTree::parse(streamTracesMember(file, streamed), limits.xml);
        ::load(tree->root(), traces, logger, streamed);
    } catch (const ProjectFormatError& error) {
        throw inMember(ProjectMember::Traces, error);
    }
    file.close();
    file.remove();
    return 0;
}

int projectReader::load_palettes(const std::string& path, ProjectMemberUnit& palettes)
{
    return readMember(path, ProjectMember::Palettes, [&](const XmlElement& root) { palettes.read(root); });
}

int projectReader::load_refraction(const std::string& path, ProjectMemberUnit& refraction)
{
    return readMember(path, ProjectMember::Refraction, [&](const XmlElement& root) { refraction.read(root); });
}

void projectReader::loadMembers(const std::string& archivePath, const std::string& folder, ProjectContent& content,
                                ProjectMemberUnits units)
{
    TomoDocument& document = content.document;
    // Each member's own error signal goes out before its failure ends the load.
    const auto guarded = [&](void (projectReader::*failed)(), auto read) {
        try {
            return read();
        } catch (const LoadStopped& stop) {
            if (stop.status != ProjectCancelled)
                emit(this->*failed)();
            throw;
        } catch (...) {
            emit(this->*failed)();
            throw;
        }
    };
    // A missing member is recorded, logged at level 1 and signalled as an error, but the load goes
    // on.
    const auto missing = [&](const char* member, void (projectReader::*failed)()) {
        content.missingMembers.push_back(member);
        if (document.logger)
            document.logger->log(std::string("The project has no ") + member, 1);
        emit(this->*failed)();
    };

    guarded(&projectReader::error_read_tomo_xml, [&] {
        if (load_tomo_xml(folder + ProjectMember::Document, document) != 0)
            throw ProjectFormatError(std::string(ProjectMember::Document) + " cannot be read");
    });
    emit read_tomo_xml();
    checkCancel();

    // "traces.xml" is read here, so that the trace files are extracted and
    // read beside the grid; its outcome is told in its own turn.
    TraceFileList traces;
    // A throw leaves tracesAbsent at 1. The failure is kept and rethrown at the traces step, so
    // the signals still follow member order.
    int tracesAbsent = 1;
    std::exception_ptr tracesFailure;
    try {
        tracesAbsent = load_traces(folder + ProjectMember::Traces, traces, document.logger);
    } catch (...) {
        tracesFailure = std::current_exception();
    }
    TraceFileProgress progress([this](int k, int n) { emit read_trace_file(k, n); });
    std::optional<TraceFileReading> traceFiles;
    // Trace files are only read when traces.xml parsed without error; with no traces.xml the job
    // runs on an empty list.
    if (!tracesFailure) {
        TraceFileJob job;
        job.archivePath = archivePath;
        job.folder = folder;
        job.traces = &traces;
        job.entries = &entries;
        job.limits = limits.extraction;
        job.extractedBytes = &extractedBytes;
        job.cancel = &cancelRequested;
        // This condition matches takeRays' early return, so the rays member is extracted only when
        // it can be taken.
        job.extractRays = entries.count(ProjectMember::Rays) && document.has_tomographic_info;
        job.logger = document.logger;
        job.fileRead = [&progress](std::size_t read, std::size_t files) { progress.fileRead(read, files); };
        traceFiles.emplace(std::move(job));
    }

    GridLoadProgress gridProgress([this](int done, int total) { emit read_grid_part(done, total); });
    // gridRead is false only when grid.xml is absent. A bad member or a failed build throws and
    // ends the load.
    const bool gridRead = guarded(&projectReader::error_read_grid, [&] {
        if (load_grid(folder + ProjectMember::Grid, content.grid) != 0)
            return false;
        gridProgress.memberRead();
        checkCancel();
        std::string reason;
        if (!placeGrid(document, content.grid, reason, &cancelRequested, gridProgress.buildProgress())) {
            // If the build stopped for a cancel, the cancel is thrown here instead of a format
            // error.
            checkCancel();  // a build given up is no fault of the member
            throw ProjectFormatError(std::string(ProjectMember::Grid) + ": " + reason);
        }
        return true;
    });
    if (gridRead)
        emit read_grid();
    else
        missing(ProjectMember::Grid, &projectReader::error_read_grid);
    checkCancel();

    // A traces failure stored earlier is rethrown here and ends the load, with error_read_traces
    // raised first.
    if (guarded(&projectReader::error_read_traces, [&] {
            if (tracesFailure)
                std::rethrow_exception(tracesFailure);
            return tracesAbsent == 0;
        }))
        emit read_traces();
    else
        missing(ProjectMember::Traces, &projectReader::error_read_traces);
    checkCancel();

    PaletteMemberUnit ownPalettes;
    // With the reader's own unit, the palettes read are discarded, but a bad member still ends the
    // load.
    ProjectMemberUnit& palettes = units.palettes ? *units.palettes : ownPalettes;
    if (guarded(&projectReader::error_read_palettes,
                [&] { return load_palettes(folder + ProjectMember::Palettes, palettes) == 0; }))
        emit read_palettes();
    else
        missing(ProjectMember::Palettes, &projectReader::error_read_palettes);
    progress.open();

    // Taken while the trace files are still being read; told after them.
    const std::optional<RaysTaken> rays = takeRays(*traceFiles, folder, document);

    guarded(&projectReader::error_read_traces, [&] {
        // traceFiles always holds a value here, because a failed traces member was rethrown above.
        for (TraceSet& set : traceFiles->traceSets())
            document.traceSets.push_back(std::move(set));
        try {
            // Sample errors are prefixed with traces.xml and raise error_read_traces through
            // guarded.
            applyFilteredSamples(traces, document, folder);
        } catch (const ProjectFormatError& error) {
            throw inMember(ProjectMember::Traces, error);
        }
    });
    checkCancel();

    // Without a unit of the caller's the member is still read and checked.
    RefractionMemberUnit ownRefraction(&document);
    ProjectMemberUnit& refraction = units.refraction ? *units.refraction : ownRefraction;
    // An absent refraction member is not counted as missing; hasRefraction is true only when the
    // member was read.
    if (entries.count(ProjectMember::Refraction))
        content.hasRefraction = load_refraction(folder + ProjectMember::Refraction, refraction) == 0;
    checkCancel();

    if (rays) {
        // Rays that cannot be used only cost a log line, at level 0 or on stderr. raysFromArchive
        // stays false, so the rays are traced again.
        content.raysFromArchive = rays->taken;
        if (!rays->taken) {
            const std::string line = std::string("The rays stored in ") + ProjectMember::Rays +
                                     " are not used (" + rays->reason + "): they are traced again";
            if (document.logger)
                document.logger->log(line, 0);
            else
                std::cerr << line << std::endl;
        }
    }
}

// Whatever is wrong with the member costs the rays only, never the project.
std::optional<projectReader::RaysTaken> projectReader::takeRays(TraceFileReading& traceFiles,
                                                                const std::string& folder, TomoDocument& document)
{
    // Both conditions match job.extractRays, so no rays member was asked for otherwise.
    if (!entries.count(ProjectMember::Rays) || !document.has_tomographic_info)
        return std::nullopt;  // nothing was extracted
    const RaysMemberFile file = traceFiles.raysMember();
    // A cancel seen while the rays member was being extracted ends the load.
    if (file.cancelled)
        throw loadCancelled();
    const QString path = QString::fromStdString(folder + ProjectMember::Rays);
    // Without a grid, the rays cannot be checked against a model. The file is removed, and no log
    // line follows because nothing is returned.
    if (!document.grid) {
        if (file.written)
            QFile::remove(path);
        return std::nullopt;
    }
    RaysTaken rays;
    rays.reason = file.reason;
    if (file.written) {
        try {
            QFile in(path);
            std::string bytes;
            if (in.open(QIODevice::ReadOnly)) {
                // The whole member is held in memory, so an allocation failure is caught below and
                // becomes the reason.
                bytes.resize(std::size_t(in.size()));
                if (in.read(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()))
                    rays.taken = takeRaysMember(bytes, document, rays.reason);
                else
                    rays.reason = "the extracted member cannot be read";
            } else {
                rays.reason = "the extracted member cannot be opened";
            }
        } catch (const std::bad_alloc&) {
            rays.reason = "they do not fit in memory";
        } catch (const std::exception& error) {
            rays.reason = error.what();
        }
        // The extracted file is removed whether or not the rays were taken.
        QFile::remove(path);
    }
    return rays;
}

int projectReader::load(const std::string& archivePath, const std::string& workFolder, ProjectContent& content,
                        ProjectMemberUnits units)
{
    // Any path that does not reach ProjectDone leaves ProjectFailed, unless a LoadStopped carries
    // another status.
    status = ProjectFailed;
    errorText.clear();
    try {
        removeStaleExtractionFolders(workFolder);
        std::string reason;
        std::unique_ptr<ExtractionFolder> folder = ExtractionFolder::create(workFolder, reason);
        if (!folder)
            throw LoadStopped{ProjectFailed, reason};
        // The folder is handed to content first, so the reset below removes it on any failure
        // after this point.
        content.folder = std::move(folder);
        if (read_ZIP(archivePath, content.folder->path()) != 0) {
            emit error_read_compressed();
            // read_ZIP's errorText becomes the reason, and the catch copies it back.
            throw LoadStopped{ProjectFailed, errorText};
        }
        emit read_compressed();
        checkCancel();
        loadMembers(archivePath, content.folder->path(), content, units);
        // Reached only when every stage of loadMembers has returned.
        status = ProjectDone;
    } catch (const LoadStopped& stop) {
        status = stop.status;
        errorText = stop.reason;
    } catch (const std::exception& error) {
        errorText = error.what();
    } catch (...) {
        errorText = "an unexpected error";
    }
    if (status != ProjectDone) {
        // Only the folder is released here; the rest of content is left for the caller to drop.
        content.folder.reset();
        const std::string line = "Project " + archivePath + " not loaded: " + errorText;
        if (content.document.logger)
            content.document.logger->log(line, 1);
        else
            std::cerr << line << std::endl;
    }
    return status;
}
