#pragma once
// Turns a project archive into a ProjectContent: extracts it into a fresh
// folder, reads the XML members and re-reads the trace files kept in the
// archive. Meant to run on a worker thread: the reader object lives on the
// GUI thread, so its signals arrive there queued, in order; it touches no
// widget and nothing but the targets it is given.

#include <QObject>

#include <atomic>
#include <optional>
#include <set>
#include <string>

#include "project_content.h"
#include "project_members.h"

struct TraceFileList;
class TraceFileReading;

class projectReader : public QObject {
    Q_OBJECT
public:
    explicit projectReader(QObject* parent = nullptr);

    // The whole load (status in the result and in status). On failure the
    // reason, naming the member and the key, is in errorText; the extraction
    // folder is gone and content must be dropped.
    int load(const std::string& archivePath, const std::string& workFolder, ProjectContent& content,
             ProjectMemberUnits units = {});
    // Thread-safe: the load stops at its next check with ProjectCancelled.
    void requestCancel() { cancelRequested = true; }
    // Raised by requestCancel: work done around the load (the rays of a
    // stored model) may stop on it too.
    const std::atomic<bool>& cancelRequest() const { return cancelRequested; }
    void setLimits(const ProjectLimits& newLimits) { limits = newLimits; }

    // Extraction of the XML members into folder: 0 extracted, 1 refused
    // (errorText says why; an archive without "tomodoc.xml" is no project).
    // The trace files follow once "traces.xml" has named them.
    int read_ZIP(const std::string& archivePath, const std::string& folder);
    // Member readers: 0 read, 1 the file is absent. Content that cannot be
    // used throws ProjectFormatError naming the member and the key.
    int load_tomo_xml(const std::string& path, TomoDocument& document);
    int load_grid(const std::string& path, GridValues& grid);
    int load_traces(const std::string& path, TraceFileList& traces, Logger* logger);
    int load_palettes(const std::string& path, ProjectMemberUnit& palettes);
    int load_refraction(const std::string& path, ProjectMemberUnit& refraction);

    int status = ProjectFailed;
    std::string errorText;

signals:
    void read_grid();
    void read_traces();
    void read_tomo_xml();
    void read_palettes();
    void read_compressed();
    void error_read_grid();
    void error_read_traces();
    void error_read_tomo_xml();
    void error_read_palettes();
    void error_read_compressed();
    // Trace file k of n has been read.
    void read_trace_file(int k, int n);
    // `done` of `total` of the grid stage: the member read, the grid built.
    void read_grid_part(int done, int total);

private:
    template <class Read>
    int readMember(const std::string& path, const char* member, Read read);
    int extract(const std::string& archivePath, const std::string& folder, const WantedEntries& wanted);
    void loadMembers(const std::string& archivePath, const std::string& folder, ProjectContent& content,
                     ProjectMemberUnits units);
    // The rays of the model, when the archive holds them and they fit the
    // project; otherwise the reason, for a log line saying why they are
    // traced again. None when the project gives no rays to take.
    struct RaysTaken {
        bool taken = false;
        std::string reason;
    };
    std::optional<RaysTaken> takeRays(TraceFileReading& traceFiles, const std::string& folder,
                                      TomoDocument& document);
    void checkCancel() const;

    std::atomic<bool> cancelRequested{false};
    ProjectLimits limits;
    std::set<std::string> entries;  // the archive's files, by extraction name
    std::uint64_t extractedBytes = 0;
};
