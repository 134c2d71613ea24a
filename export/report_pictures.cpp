/*
 * Orders the chosen profile show types by one fixed table, and owns one report's work folder. The
 * folder is a QTemporaryDir whose name pattern the constructor builds from a parent folder, and
 * whose removal the destructor hands to runBesideTheEventLoop.
 */
#include "export/report_pictures.h"

#include "widgets/beside_event_loop.h"

#include <QDir>
#include <algorithm>

namespace {

// reportProfileOrder walks this table, so the table alone sets the order of its result.
constexpr int kReportProfileTypes[] = {kProfilePictureType, 4, 9, 15, 7, 13, 2, 3, 8, 14};

QString folderTemplate(const std::string& parent)
{
    // QTemporaryDir replaces the trailing XXXXXX with characters of its own, so each folder gets a
    // new name.
    const QString base = parent.empty() ? QDir::tempPath() : QString::fromStdString(parent);
    return QDir(base).filePath(QStringLiteral("report-XXXXXX"));
}

}  // namespace

std::vector<int> reportProfileOrder(const std::vector<int>& chosenTypes)
{
    std::vector<int> ordered;
    // E.g. chosen {14, 5, 2, 5} gives {5, 2, 14}: each type comes out at most once, types not in
    // the table are dropped, and an empty choice gives an empty list.
    for (int type : kReportProfileTypes)
        if (std::find(chosenTypes.begin(), chosenTypes.end(), type) != chosenTypes.end())
            ordered.push_back(type);
    return ordered;
}

ReportWorkFolder::ReportWorkFolder(const std::string& parent) : folder(folderTemplate(parent)) {}

ReportWorkFolder::~ReportWorkFolder()
{
    // A folder that could not be made has nothing to remove; the lambda captures `this` and uses
    // the member inside that call.
    if (folder.isValid())
        runBesideTheEventLoop([this] { folder.remove(); });
}

std::string ReportWorkFolder::filePath(const std::string& name) const
{
    return folder.filePath(QString::fromStdString(name)).toStdString();
}
