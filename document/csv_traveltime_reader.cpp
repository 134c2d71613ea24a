// Reader of travel-time tables: line 1 the shot positions, line 2 their
// elevations, then one row per receiver: x, elevation and one time in ms per
// shot. Lines may be of any length. The first two cells of lines 1 and 2 are
// labels (possibly empty); every other cell is one number, and rows after
// the table's last one may only be empty.

#include "document/field_numbers.h"
#include "document/pick_field.h"
#include "document/traveltime_readers.h"

namespace {

bool emptyRow(const std::vector<std::string>& cells) { return cells.empty(); }

// A cell that is no number, or a line 1 not split into cells: refused text
// that a table split otherwise explains. A refusal of the count of cells
// shows a line that was split, whatever other separators it holds.
struct SplitRefusal : LineRefusal {};

// A table written with another separator or with quoted cells reads as cells
// that are no numbers: when the refused text looks like one, the refusal says
// how this reader splits a line.
std::string howCellsAreRead(const std::string& separator, const std::string& found)
{
    bool looksSplitOtherwise = found.find('"') != std::string::npos;
    for (char other : std::string(",;\t"))
        looksSplitOtherwise = looksSplitOtherwise ||
                              (separator.find(other) == std::string::npos && found.find(other) != std::string::npos);
    if (!looksSplitOtherwise)
        return {};
    std::string names;
    for (char c : separator) {
        if (!names.empty())
            names += " or ";
        names += c == '\t' ? std::string("a tab") : "\"" + std::string(1, c) + "\"";
    }
    return " The cells were expected to be separated by " + names +
           "; quotes are not read, so a cell in quotes is no number.";
}

// Cells from first on, each one number.
std::vector<double> numbers(const std::vector<std::string>& cells, std::size_t first, bool decimalComma, int line,
                            const char* expected)
{
    std::vector<double> values;
    for (std::size_t i = first; i < cells.size(); ++i) {
        double v = 0.0;
        if (!readFieldNumber(cells[i], decimalComma, v))
            throw SplitRefusal{{line, cells[i], std::string(expected) + " in cell " + std::to_string(i + 1)}};
        values.push_back(v);
    }
    return values;
}

}  // namespace

int readTravelTimeCsv(const std::string& path, const std::string& separator, std::vector<ShotTimes>& shots,
                      std::vector<GeophoneString>& spreads, std::vector<ShotLocation>& locations, std::string& error)
{
    shots.clear();
    spreads.clear();
    locations.clear();
    error.clear();

    std::vector<std::string> lines;
    if (!readTextLines(path, lines)) {
        error = "The file " + path + " cannot be read.";
        return 1;
    }
    const bool decimalComma = separator.find(',') == std::string::npos;
    try {
        std::vector<std::string> cells;
        if (lines.empty())
            throw LineRefusal{1, "", "the shot positions"};
        splitCells(lines[0], separator, cells);
        const std::vector<double> shotX = numbers(cells, 2, decimalComma, 1, "a shot position (m)");
        if (shotX.empty())
            throw SplitRefusal{{1, lines[0], "two label cells and then the position of every shot"}};
        if (lines.size() < 2)
            throw LineRefusal{2, "", "the shot elevations"};
        splitCells(lines[1], separator, cells);
        const std::vector<double> shotZ = numbers(cells, 2, decimalComma, 2, "a shot elevation (m)");
        // Every shot needs its elevation: a missing one would silently put it at 0 m.
        if (shotZ.size() != shotX.size())
            throw LineRefusal{2, lines[1], std::to_string(shotX.size()) + " shot elevations after two label cells"};
        for (std::size_t i = 0; i < shotX.size(); ++i)
            locations.push_back({shotX[i], shotZ[i], std::string()});

        // The table ends at the last row that holds something; an empty row
        // before it would hide the rows behind it.
        std::size_t end = lines.size();
        while (end > 2) {
            splitCells(lines[end - 1], separator, cells);
            if (!emptyRow(cells))
                break;
            --end;
        }
        GeophoneString spread;
        std::vector<std::vector<double>> rowTimes;
        for (std::size_t l = 2; l < end; ++l) {
            const int line = static_cast<int>(l + 1);
            splitCells(lines[l], separator, cells);
            if (emptyRow(cells))
                throw LineRefusal{line, lines[l], "a receiver row (an empty row inside the table)"};
            const std::vector<double> row = numbers(cells, 0, decimalComma, line, "a number");
            if (row.size() != 2 + shotX.size())
                throw LineRefusal{line, lines[l],
                              "x, elevation and " + std::to_string(shotX.size()) + " times, " +
                                  std::to_string(2 + shotX.size()) + " cells"};
            spread.push_back({row[0], row[1]});
            std::vector<double> seconds(shotX.size());
            for (std::size_t i = 0; i < seconds.size(); ++i)
                if (!readPickMilliseconds(cells[i + 2], decimalComma, seconds[i]))
                    throw SplitRefusal{{line, cells[i + 2],
                                        std::string(kPickFieldExpected) + " in ms in cell " + std::to_string(i + 3)}};
            rowTimes.push_back(std::move(seconds));
        }

        for (std::size_t i = 0; i < locations.size(); ++i) {
            ShotTimes shot;
            shot.spreadIndex = 0;
            shot.shotIndex = static_cast<int>(i);
            shot.position = {locations[i].x, locations[i].z};
            for (const std::vector<double>& times : rowTimes)
                shot.times.push_back(times[i]);
            shots.push_back(std::move(shot));
        }
        spreads.push_back(std::move(spread));
    } catch (const SplitRefusal& refusal) {
        error = refusalText(path, refusal) + howCellsAreRead(separator, refusal.found);
        return 1;
    } catch (const LineRefusal& refusal) {
        error = refusalText(path, refusal);
        return 1;
    }
    return 0;
}

int readTravelTimeCsv(const std::string& path, const std::string& separator, std::vector<ShotTimes>& shots,
                      std::vector<GeophoneString>& spreads, std::vector<ShotLocation>& locations)
{
    std::string error;
    return readTravelTimeCsv(path, separator, shots, spreads, locations, error);
}
