#pragma once
// Saves a survey as a project archive, the mirror of what projectReader
// reads: the XML members in reading order, then byte copies of the trace
// files under unique names and the filtered samples in binary members.
// Every limit the reader enforces is checked first. The archive is written beside the target and
// takes its place only when complete; a failed or cancelled save leaves the
// target as it was and no temporary file. Meant to run on a worker thread,
// like the reader; the document must not change while it runs.

#include <QObject>

#include <atomic>
#include <string>

#include "project_content.h"
#include "project_members.h"

class TomoDocument;

class ProjectWriter : public QObject {
    Q_OBJECT
public:
    explicit ProjectWriter(QObject* parent = nullptr);

    // The whole save; the status also stays in status, the reason of a
    // failure (file and cause) in errorText.
    int save(const std::string& targetPath, const TomoDocument& document, ProjectMemberUnits units = {});
    // Thread-safe: the save stops at its next check with ProjectCancelled.
    void requestCancel() { cancelRequested = true; }
    // The reader's limits: a project that would pass one of them is refused
    // before anything is written, as it could not be opened again.
    void setLimits(const ProjectLimits& newLimits) { limits = newLimits; }

    int status = ProjectFailed;
    int entriesWritten = 0;
    std::string errorText;

signals:
    void saved_tomo_xml();
    void saved_grid();
    void saved_traces();
    void saved_palettes();
    void saved_refraction();
    void saved_compressed();
    void saved_completed();
    void error_saved_tomo_xml();
    void error_saved_grid();
    void error_saved_traces();
    void error_saved_palettes();
    void error_saved_refraction();
    void error_saved_compressed();
    // Trace file k of n has been copied into the archive.
    void saved_trace_file(int k, int n);

private:
    std::atomic<bool> cancelRequested{false};
    ProjectLimits limits;
};
