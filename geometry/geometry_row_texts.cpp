/*
 * Builds the rich-text rows of the geometry dialog and the shot ids written to a shot geometry
 * file. A shot reaches its traces through traceSetID, which recordedTraceSet checks before any
 * use. Rows and ids fall back to the shot's index when no set with traces is found. File names are
 * shown without their folder, and the rows escape them because the rows are HTML.
 */
#include "geometry/geometry_row_texts.h"

#include <QCoreApplication>
#include <cstdint>

const TraceSet* recordedTraceSet(const TravelTimeRecord& shot, const std::vector<TraceSet>& traceSets)
{
    // A negative or out-of-range id and a set without traces both give null, so callers may read
    // traceSet.front() on any set returned.
    if (shot.traceSetID < 0 || std::size_t(shot.traceSetID) >= traceSets.size())
        return nullptr;
    const TraceSet& set = traceSets[std::size_t(shot.traceSetID)];
    return set.traceSet.empty() ? nullptr : &set;
}

QString traceFileName(const std::string& path)
{
    const QString text = QString::fromStdString(path);
    // lastIndexOf gives -1 when there is no '/', so mid(0) keeps the whole text. For example,
    // "a/b/s1.dat" gives "s1.dat".
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

QString positionText(double value)
{
    // For example, 1234567.0 shows as "1.23457e+06".
    return QString::number(value, 'g', 6);
}

namespace {

// The words of the rows, translated in the dialog's context.
QString word(const char* source) { return QCoreApplication::translate("DialogSetGeometry", source); }
// These only mark the labels for extraction; word() translates them when a row is built.
const char* const kShotId = QT_TRANSLATE_NOOP("DialogSetGeometry", "Shot ID");
const char* const kFileName = QT_TRANSLATE_NOOP("DialogSetGeometry", "File name");
const char* const kFileNameDx = QT_TRANSLATE_NOOP("DialogSetGeometry", "File name DX:");
const char* const kFileNameSx = QT_TRANSLATE_NOOP("DialogSetGeometry", "File name SX:");
const char* const kSpreadId = QT_TRANSLATE_NOOP("DialogSetGeometry", "Geophone geometry ID:");
const char* const kShotPosition = QT_TRANSLATE_NOOP("DialogSetGeometry", "Shot position:");
const char* const kGeometryId = QT_TRANSLATE_NOOP("DialogSetGeometry", "Geometry ID:");

// A labelled value in bold and the line break after it.
QString boldLine(const char* label, const QString& value)
{
    return word(label) + QStringLiteral(" <b>") + value + QStringLiteral("</b><br>");
}

QString fileNameHtml(const std::string& path) { return traceFileName(path).toHtmlEscaped(); }

}  // namespace

QString shotRowText(const std::vector<TravelTimeRecord>& shots, const std::vector<TraceSet>& traceSets, std::size_t i,
                    bool afterEdit)
{
    const TravelTimeRecord& shot = shots.at(i);
    const TraceSet* set = recordedTraceSet(shot, traceSets);
    QString head;
    // A set whose first trace has waveType 3 shows one file name; any other wave type shows the DX
    // and SX names.
    if (!set)
        head = boldLine(kShotId, QString::number(i));
    else if (set->traceSet.front().waveType == 3)
        head = boldLine(kFileName, fileNameHtml(set->filename));
    else
        head = boldLine(kFileNameDx, fileNameHtml(set->filename_DX)) +
               boldLine(kFileNameSx, fileNameHtml(set->filename_SX));
    // Only the x of the shot position is shown.
    return head + word(kSpreadId) + QStringLiteral(" <b>%1</b> ").arg(std::uint32_t(shot.indexStesa)) +
           word(kShotPosition) + QStringLiteral(" <b>") + positionText(shot.shotPos2d.x) +
           (afterEdit ? QStringLiteral(" m</b>") : QStringLiteral(" m.</b>"));
}

QString spreadRowText(const GeophoneString& spread, std::size_t j)
{
    return boldLine(kGeometryId, QString::number(j)) + xPositionsText(spread);
}

QString xPositionsText(const GeophoneString& spread)
{
    QString text;
    // The text always ends in a blank when the spread has points, and is empty otherwise.
    for (const Pos2d& point : spread)
        text += positionText(point.x) + QLatin1Char(' ');
    return text;
}

std::string shotFileId(const std::vector<TravelTimeRecord>& shots, const std::vector<TraceSet>& traceSets,
                       std::size_t i)
{
    const TraceSet* set = traceSets.empty() ? nullptr : recordedTraceSet(shots.at(i), traceSets);
    // A set with an empty filename falls back to the index, so shot 4 gets "shot_id_4".
    if (set && !set->filename.empty())
        return traceFileName(set->filename).toStdString();
    return "shot_id_" + std::to_string(i);
}
