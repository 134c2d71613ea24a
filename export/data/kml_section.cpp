/*
 * Writes the velocity section as KML: each drawn cell becomes an upright polygon on the
 * georeferenced line, as wide as the cell's span along the line, as high as its row's band, and
 * filled with the palette colour of its velocity. writeSectionKml places the cell's two edges with
 * KmlLine::lonLatAt and gets the colour through palettePosition, colourAt and kmlColourText. It
 * builds the whole text in memory and hands it to saveTextFile only after every cell has been
 * placed.
 */
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>

#include "document/text_file.h"
#include "document/tomodocument.h"
#include "export/data/export_geometry.h"
#include "export/data/kml_writer.h"

namespace {

struct Corner {
    double longitude = 0.0, latitude = 0.0;
};

void writePoint(std::ostream& out, const Corner& corner, double altitude)
{
    out << corner.longitude << ',' << corner.latitude << ',' << altitude << '\n';
}

// The ring starts at the upper corner of larger longitude and closes on it.
void writePolygonPlacemark(std::ostream& out, const std::string& colour, Corner left, Corner right, double top,
                           double bottom)
{
    // The ring's order depends only on the corners' longitudes, not on which end of the cell comes
    // first along the line.
    const Corner& first = left.longitude >= right.longitude ? left : right;
    const Corner& second = left.longitude >= right.longitude ? right : left;
    out << "\t<Placemark>\n"
        << "\t\t<Style>\n\t\t\t<PolyStyle>\n"
        << "\t\t\t\t<color>" << colour << "</color>\n"
        << "\t\t\t\t<colorMode>normal</colorMode>\n\t\t\t\t<fill>1</fill>\n\t\t\t\t<outline>0</outline>\n"
        << "\t\t\t</PolyStyle>\n\t\t</Style>\n"
        << "\t\t<Polygon>\n\t\t\t<altitudeMode>relativeToGround</altitudeMode>\n"
        << "\t\t\t<outerBoundaryIs>\n\t\t\t\t<LinearRing>\n\t\t\t\t\t<coordinates>\n";
    writePoint(out, first, top);
    writePoint(out, second, top);
    writePoint(out, second, bottom);
    writePoint(out, first, bottom);
    writePoint(out, first, top);
    out << " </coordinates>\n\t\t\t\t</LinearRing>\n\t\t\t</outerBoundaryIs>\n\t\t</Polygon>\n"
        << "\t</Placemark>\n";
}

// Relative position of a velocity in the section's range; a uniform section
// takes the first stop's colour.
double palettePosition(double v, double vmin, double vmax)
{
    // For v = 1500 in 1000..3000 the position is 0.25. A velocity outside the range gives a
    // position outside 0..1, which is passed on unclamped.
    return vmax == vmin ? 0.0 : (v - vmin) / (vmax - vmin);
}

}  // namespace

std::string kmlColourText(const KmlColour& colour)
{
    // Clamping keeps every component to two hex digits, so the eight digits and the terminator fit
    // text[9]; red 255, green 128, blue 0 give "ff0080ff".
    const auto byte = [](int value) { return std::clamp(value, 0, 255); };
    char text[9];
    std::snprintf(text, sizeof text, "ff%02x%02x%02x", byte(colour.blue), byte(colour.green), byte(colour.red));
    return text;
}

bool writeSectionKml(const std::string& path, const TomoDocument& doc, const KmlNames& names,
                     const PaletteLookup& colourAt, double vmin, double vmax, std::string& error)
{
    if (!doc.grid) {
        error = QCoreApplication::translate("KmlExport", "There is no velocity model to export.").toStdString();
        return false;
    }
    const KmlLine line(doc);
    if (!line.check(error))
        return false;

    const TomoGrid& grid = *doc.grid;
    const double half = grid.aLato / 2.0;
    // Rows stand above the ground: with 10 rows of side 2 the height is 20, row 0 spans altitudes
    // 20 to 18 and row 9 spans 2 to 0.
    const double height = grid.righe * grid.aLato;
    std::ostringstream out;
    // The classic locale writes "." as the decimal point in the coordinates whatever the user's
    // locale.
    out.imbue(std::locale::classic());
    writeKmlHead(out, names);
    out << std::fixed << std::setprecision(10);
    for (std::size_t k = 0; k < grid.cells.size(); ++k) {
        const GridCell& cell = grid.cells[k];
        if (!cell.to_be_draw)
            continue;
        const double surveyX = cellCentre(doc, cell).x;
        Corner left, right;
        // Any point PROJ cannot place stops the export before anything is saved; error already
        // holds the message.
        if (!line.lonLatAt(surveyX - half, left.longitude, left.latitude, error) ||
            !line.lonLatAt(surveyX + half, right.longitude, right.latitude, error))
            return false;
        const std::string colour = kmlColourText(colourAt(palettePosition(cellVelocity(cell), vmin, vmax)));
        // Cells are stored row by row, so the row is the index divided by the number of columns.
        const std::size_t row = k / grid.col;
        writePolygonPlacemark(out, colour, left, right, height - double(row) * grid.aLato,
                              height - double(row + 1) * grid.aLato);
    }
    writeKmlTail(out);
    return saveTextFile(path, out.str(), error);
}
