/*
 * Builds the report tables as rows of strings from the document: the shots, the georeference of
 * the first and last geophone, and the travel times, whose cells come in a one-line and a two-line
 * form. Every table's first row is its header. The number helpers here turn values into text
 * without the locale, and travelTimeTablesInGroups cuts the travel-time table into runs of shots
 * by calling travelTimeTable once per run.
 */
#include "export/report_content.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "document/tomodocument.h"
#include "export/data/export_geometry.h"

namespace {

// Six significant digits, switching to exponent form for large or tiny values: 1234.5678 gives
// "1234.57", 12345678 gives "1.23457e+07".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// Always two decimals, for eastings and northings: 502345.678 gives "502345.68".
QString metres(double value)
{
    return QString::number(value, 'f', 2);
}

// A time cell: picked and computed time of the shot for receiver j.
QString timesCell(const TravelTimeRecord& shot, std::size_t j, TravelTimeCells form)
{
    // A receiver past the end of a time list leaves that half empty: a shot with a pick of 0.0123
    // but no computed times gives "0.0123 / " in the one-line form.
    const QString picked = j < shot.ttMisurati.size() ? number(shot.ttMisurati[j]) : QString();
    const QString computed = j < shot.ttCalcolati.size() ? number(shot.ttCalcolati[j]) : QString();
    return picked + (form == TravelTimeCells::OneLine ? QStringLiteral(" / ") : QStringLiteral("\n")) + computed;
}

}  // namespace

QString shotFileName(const TomoDocument& doc, std::size_t shot)
{
    // at() throws for a shot index past the list; a trace-set index that is negative or past the
    // loaded sets gives an empty name.
    const int set = doc.ttArray.at(shot).traceSetID;
    if (set < 0 || std::size_t(set) >= doc.traceSets.size())
        return QString();
    return QFileInfo(QString::fromStdString(doc.traceSets[std::size_t(set)].filename)).fileName();
}

ReportTable shotTable(const TomoDocument& doc)
{
    ReportTable table;
    table.rows.push_back({QCoreApplication::translate("Report", "Shot:"), QCoreApplication::translate("Report", "X"),
                          QCoreApplication::translate("Report", "Elevation")});
    // A shot without trace file still has its position.
    for (std::size_t i = 0; i < doc.ttArray.size(); ++i) {
        const Pos2d& position = doc.ttArray[i].shotPos2d;
        table.rows.push_back({shotFileName(doc, i), number(position.x), number(position.z)});
    }
    return table;
}

ReportTable georeferenceTable(const TomoDocument& doc)
{
    ReportTable table;
    // Returning the table with no rows gives it a column count of 0.
    if (!isGeoreferenced(doc))
        return table;
    const GeoCoord& g = doc.geoCoord;
    table.rows.push_back({QCoreApplication::translate("Report", "Geophones:"),
                          QCoreApplication::translate("Report", "Easting"),
                          QCoreApplication::translate("Report", "Northing")});
    table.rows.push_back(
        {QCoreApplication::translate("Report", "First:"), metres(g.mEastFstGeoph), metres(g.mNorthFstGeoph)});
    table.rows.push_back(
        {QCoreApplication::translate("Report", "Last:"), metres(g.mEastLstGeoph), metres(g.mNorthLstGeoph)});
    return table;
}

ReportTable travelTimeTable(const TomoDocument& doc, std::size_t firstShot, std::size_t count, TravelTimeCells form)
{
    // Clamped to the shots there are: 25 shots, first shot 20 and count 10 give shot columns 20 to
    // 24, and a first shot past the end gives none.
    const std::size_t endShot = std::min(doc.ttArray.size(), firstShot + count);
    ReportTable table;
    QStringList header{QCoreApplication::translate("Report", "ID:geophone#"),
                       QCoreApplication::translate("Report", "X"),
                       form == TravelTimeCells::OneLine ? QCoreApplication::translate("Report", "Elevation")
                                                        : QCoreApplication::translate("Report", "Y")};
    for (std::size_t i = firstShot; i < endShot; ++i) {
        QString name = shotFileName(doc, i);
        // The one-line header names both halves of the cell; a shot without a file name keeps an
        // empty header.
        if (form == TravelTimeCells::OneLine && !name.isEmpty())
            name += QCoreApplication::translate("Report", " Observed TravelTime / Compuded TravelTime");
        header << name;
    }
    table.rows.push_back(header);
    // Receivers are numbered within their spread, and that number j also indexes the shot's time
    // lists; a shot fills only the rows of the spread it was recorded on.
    for (std::size_t s = 0; s < doc.goephonesStringSet.size(); ++s) {
        const GeophoneString& spread = doc.goephonesStringSet[s];
        for (std::size_t j = 0; j < spread.size(); ++j) {
            QStringList row{QString::number(j) + ":" + QString::number(s), number(spread[j].x),
                            number(spread[j].z)};
            for (std::size_t i = firstShot; i < endShot; ++i) {
                const TravelTimeRecord& shot = doc.ttArray[i];
                row << (shot.indexStesa == int(s) ? timesCell(shot, j, form) : QString());
            }
            table.rows.push_back(row);
        }
    }
    return table;
}

std::vector<ReportTable> travelTimeTablesInGroups(const TomoDocument& doc, std::size_t groupSize)
{
    std::vector<ReportTable> tables;
    // Example: 25 shots in groups of 10 give tables of shots 0-9, 10-19 and 20-24; a document with
    // no shots gives no tables.
    for (std::size_t first = 0; first < doc.ttArray.size(); first += groupSize)
        tables.push_back(travelTimeTable(doc, first, groupSize, TravelTimeCells::OneLine));
    return tables;
}
