#include "geometry/geometry_row_texts.h"

#include <QCoreApplication>
#include <cstdint>

const TraceSet* recordedTraceSet(const TravelTimeRecord& shot, const std::vector<TraceSet>& traceSets)
{
    if (shot.traceSetID < 0 || std::size_t(shot.traceSetID) >= traceSets.size())
        return nullptr;
    const TraceSet& set = traceSets[std::size_t(shot.traceSetID)];
    return set.traceSet.empty() ? nullptr : &set;
}

QString positionText(double value)
{
    return QString::number(value, 'g', 6);
}

namespace {
QString fileNameHtml(const std::string& name)
{
    return QString::fromStdString(name).toHtmlEscaped();
}
}  // namespace

QString shotRowText(const std::vector<TravelTimeRecord>& shots, const std::vector<TraceSet>& traceSets, std::size_t i,
                    bool afterEdit)
{
    const TravelTimeRecord& shot = shots.at(i);
    const TraceSet* set = recordedTraceSet(shot, traceSets);
    QString head;
    if (!set)
        head = QCoreApplication::translate("DialogSetGeometry", "Shot ID") + QStringLiteral(" <b>%1</b><br>").arg(i);
    else if (set->traceSet.front().waveType == 3)
        head = QCoreApplication::translate("DialogSetGeometry", "File name") + QStringLiteral(" <b>%1</b><br>").arg(fileNameHtml(set->filename));
    else
        head = QCoreApplication::translate("DialogSetGeometry", "File name DX:") + QStringLiteral(" <b>%1</b><br>").arg(fileNameHtml(set->filename_DX)) +
               QCoreApplication::translate("DialogSetGeometry", "File name SX:") + QStringLiteral(" <b>%1</b><br>").arg(fileNameHtml(set->filename_SX));
    return head + QCoreApplication::translate("DialogSetGeometry", "Geophone geometry ID:") + QStringLiteral(" <b>%1</b> ").arg(std::uint32_t(shot.indexStesa)) +
           QCoreApplication::translate("DialogSetGeometry", "Shot position:") + QStringLiteral(" <b>") + positionText(shot.shotPos2d.x) +
           (afterEdit ? QStringLiteral(" m</b>") : QStringLiteral(" m.</b>"));
}

QString spreadRowText(const GeophoneString& spread, std::size_t j)
{
    QString text = QCoreApplication::translate("DialogSetGeometry", "Geometry ID:") + QStringLiteral(" <b>%1</b><br>").arg(j);
    return text + xPositionsText(spread);
}

QString xPositionsText(const GeophoneString& spread)
{
    QString text;
    for (const Pos2d& point : spread)
        text += positionText(point.x) + QLatin1Char(' ');
    return text;
}

std::string shotFileId(const std::vector<TravelTimeRecord>& shots, const std::vector<TraceSet>& traceSets,
                       std::size_t i)
{
    const TraceSet* set = traceSets.empty() ? nullptr : recordedTraceSet(shots.at(i), traceSets);
    if (set && !set->filename.empty())
        return set->filename;
    return "shot_id_" + std::to_string(i);
}
