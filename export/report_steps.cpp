/*
 * Helpers both report writers share: a progress check that passes when no callback is given, the
 * final save guarded by one last progress call, and the translated message for an unreadable
 * picture.
 */
#include "export/report_steps.h"

#include <QCoreApplication>
#include <QString>

#include "document/text_file.h"

bool keepGoing(const ReportProgress& progress, int done, int total)
{
    return !progress || progress(done, total);
}

ReportStatus saveFinishedReport(const std::string& path, const QByteArray& bytes, const ReportProgress& progress,
                                int total, std::string& error)
{
    // The save counts as the last step: the progress sees done == total (e.g. 12 of 12), so the
    // bar is full and a Cancel still stops the report before any byte is written.
    if (!keepGoing(progress, total, total))
        return ReportStatus::Cancelled;
    // saveTextFile writes the bytes as they are.
    if (!saveTextFile(path, bytes.toStdString(), error))
        return ReportStatus::Failed;
    return ReportStatus::Written;
}

std::string pictureUnreadableMessage(const std::string& path)
{
    return QCoreApplication::translate("Report", "The picture %1 cannot be read: the report was not written.")
        .arg(QString::fromStdString(path))
        .toStdString();
}
