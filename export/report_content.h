#pragma once
// The tables of the reports as rows of text: the shots, the georeference of
// the line and the observed and computed travel times. Numbers are written
// without the locale (format 'g', 6 significant digits).

#include <QString>
#include <QStringList>
#include <vector>

class TomoDocument;

// Row 0 is the header; every row has as many cells as the header.
struct ReportTable {
    std::vector<QStringList> rows;
    int columnCount() const { return rows.empty() ? 0 : int(rows.front().size()); }
};

// The file name, without folder, of the shot's trace set; empty for a shot
// whose trace-set index names no loaded trace set.
QString shotFileName(const TomoDocument& doc, std::size_t shot);

// "Shot:", "X", "Elevation": every shot's trace file, x and elevation.
ReportTable shotTable(const TomoDocument& doc);

// "Geophones:", "Easting", "Northing" with the first and last geophone, in
// metres with 2 decimals; no rows at all when the line is not georeferenced.
ReportTable georeferenceTable(const TomoDocument& doc);

// The two forms of the travel-time table: the ODT report's (picked and
// computed time on one line, "Elevation" header) and the PDF report's (on
// two lines, "Y" header).
enum class TravelTimeCells { OneLine, TwoLines };

// Receiver rows ("12:0", x, elevation) of every spread in order, and a
// column for each of `count` shots from `firstShot`: picked and computed
// time where the shot was recorded on the row's spread, empty elsewhere.
ReportTable travelTimeTable(const TomoDocument& doc, std::size_t firstShot, std::size_t count,
                            TravelTimeCells form);

// The ODT report's travel-time tables: the shots in groups of `groupSize`.
std::vector<ReportTable> travelTimeTablesInGroups(const TomoDocument& doc, std::size_t groupSize);
