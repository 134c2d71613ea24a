/*
 * Writes three plain-text views of the velocity grid. Each public function passes a row writer to
 * writeRows, which refuses a document without a grid, builds the text in a classic-locale stream
 * and saves it in one call. Georeferenced documents share writeGeoreferencedRows, and the two
 * gridded files differ there only in the third column and the attenuation rule. Otherwise cells
 * are written with their survey x, a zero column and their elevation.
 */
#include "export/data/velocity_text.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <locale>
#include <sstream>

#include "document/quality_factor.h"
#include "document/text_file.h"
#include "document/tomodocument.h"
#include "export/data/export_geometry.h"

namespace {

// Elevation of a cell centre; 0 - z keeps a centre at z = 0 from reading "-0".
double elevation(const CellCentre& centre)
{
    return 0.0 - centre.z;
}

// The grid z (downward), the third column of file 1's georeferenced rows.
double gridZ(const CellCentre& centre)
{
    return centre.z;
}

// Builds the text with the rows that `rows` writes and saves it.
bool writeRows(const std::string& path, const TomoDocument& doc, std::string& error,
               const std::function<void(std::ostream&, const TomoGrid&)>& rows)
{
    if (!doc.grid) {
        error = QCoreApplication::translate("VelocityText", "There is no velocity model to export.").toStdString();
        return false;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    rows(out, *doc.grid);
    return saveTextFile(path, out.str(), error);
}

// a and Q of a cell, Q with the frequency the profile's Q layer uses.
void writeAttenuation(std::ostream& out, const TomoDocument& doc, const GridCell& cell, double velocity)
{
    const double frequency = qualityFactorFrequency(doc.Q_freq);
    // Q is computed from the cell's attenuation coefficient and its velocity v, at the frequency
    // that qualityFactorFrequency picks from the document's value.
    out << ' ' << cell.attenuationCoef << ' ' << qualityFactor(cell.attenuationCoef, velocity, frequency);
}

// Every drawn cell as E, N, the third column, v [, a, Q], in fixed notation;
// E and N are the point on the line at the cell's distance.
void writeGeoreferencedRows(std::ostream& out, const TomoDocument& doc, const TomoGrid& grid,
                            double (*thirdColumn)(const CellCentre&), bool withAttenuation)
{
    // d0 is taken once; each cell's survey x minus d0 is its distance along the line, as in
    // KmlLine.
    const double d0 = referenceDistance(doc);
    for (const GridCell& cell : grid.cells) {
        if (!cell.to_be_draw)
            continue;
        const CellCentre centre = cellCentre(doc, cell);
        const double v = cellVelocity(cell);
        double east = 0.0, north = 0.0;
        doc.geoCoord.pointAtDistance(centre.x - d0, east, north);
        // std::fixed stays set on the stream once written, so every later number, attenuation
        // included, is in fixed notation too.
        out << std::fixed << east << ' ' << north << ' ' << thirdColumn(centre) << ' ' << v;
        if (withAttenuation)
            writeAttenuation(out, doc, cell, v);
        out << '\n';
    }
}

}  // namespace

bool writeTomographicData(const std::string& path, const TomoDocument& doc, std::string& error)
{
    // Tomographic data include attenuation whenever the result has it; the gridded data below also
    // need attenuation_enabled.
    const bool withAttenuation = doc.has_tomographic_attenuation;
    if (isGeoreferenced(doc))
        return writeRows(path, doc, error, [&](std::ostream& out, const TomoGrid& grid) {
            writeGeoreferencedRows(out, doc, grid, gridZ, withAttenuation);
        });

    return writeRows(path, doc, error, [&](std::ostream& out, const TomoGrid& grid) {
        for (const GridCell& cell : grid.cells) {
            if (!cell.to_be_draw)
                continue;
            const CellCentre centre = cellCentre(doc, cell);
            const double v = cellVelocity(cell);
            out << centre.x << " 0 " << elevation(centre) << ' ' << v;
            if (withAttenuation)
                writeAttenuation(out, doc, cell, v);
            out << '\n';
        }
    });
}

bool writeGriddedData(const std::string& path, const TomoDocument& doc, std::string& error)
{
    const bool withAttenuation = doc.has_tomographic_attenuation && doc.attenuation_enabled;
    if (isGeoreferenced(doc))
        return writeRows(path, doc, error, [&](std::ostream& out, const TomoGrid& grid) {
            writeGeoreferencedRows(out, doc, grid, elevation, withAttenuation);
        });

    return writeRows(path, doc, error, [&](std::ostream& out, const TomoGrid& grid) {
        // r + 1 < righe stops one row short, since each cell is paired with the cell below it, and
        // a grid of one row or none writes nothing. With 4 columns, the cell at r = 1, c = 2 is
        // index 6 and its lower neighbour is index 10.
        for (std::size_t r = 0; r + 1 < grid.righe; ++r)
            for (std::size_t c = 0; c < grid.col; ++c) {
                const GridCell& cell = grid.cells[r * grid.col + c];
                const GridCell& below = grid.cells[(r + 1) * grid.col + c];
                if (!cell.to_be_draw || !below.to_be_draw)
                    continue;
                const CellCentre centre = cellCentre(doc, cell);
                const double v = cellVelocity(cell);
                // The fifth column is the change from this cell to the one below: v = 1200 over
                // 1500 gives -300.
                out << centre.x << " 0 " << elevation(centre) << ' ' << v << ' ' << v - cellVelocity(below);
                if (withAttenuation)
                    writeAttenuation(out, doc, cell, v);
                out << '\n';
            }
    });
}

bool writeVerticalAverageProfile(const std::string& path, const TomoDocument& doc, std::string& error)
{
    return writeRows(path, doc, error, [&](std::ostream& out, const TomoGrid& grid) {
        for (std::size_t r = 0; r < grid.righe; ++r) {
            unsigned int count = 0;
            double sum = 0.0, largest = 0.0, smallest = 0.0, lastElevation = 0.0;
            for (std::size_t c = 0; c < grid.col; ++c) {
                const GridCell& cell = grid.cells[r * grid.col + c];
                if (!cell.to_be_draw)
                    continue;
                const double v = cellVelocity(cell);
                // The first drawn cell of a row sets both extremes, so they never keep the 0 they
                // start at.
                largest = count == 0 ? v : std::max(largest, v);
                smallest = count == 0 ? v : std::min(smallest, v);
                sum += v;
                // This is overwritten at each drawn cell, so the row's line carries the elevation
                // of its last drawn cell.
                lastElevation = elevation(cellCentre(doc, cell));
                ++count;
            }
            // Rows with no drawn cell are left out, which also keeps sum / count from dividing by
            // zero.
            if (count == 0)
                continue;
            // The cell count is an unsigned integer, so std::fixed writes it without decimals.
            out << std::fixed << lastElevation << ' ' << sum / count << ' ' << largest << ' ' << smallest << ' '
                << count << '\n';
        }
    });
}
