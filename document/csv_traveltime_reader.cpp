// Reader of travel-time tables: line 1 the shot positions, line 2 their
// elevations, then one row per receiver: x, elevation and one time in ms per
// shot. Lines may be of any length.

#include <fstream>

#include "document/number_prefix.h"
#include "document/text_helpers.h"
#include "document/traveltime_readers.h"

namespace {

bool nextCells(std::istream& in, const std::string& separator, std::vector<std::string>& cells)
{
    std::string line;
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    splitString(line, cells, separator);
    return true;
}

bool cellsToNumbers(const std::vector<std::string>& cells, std::size_t first, std::vector<double>& values)
{
    values.clear();
    for (std::size_t i = first; i < cells.size(); ++i) {
        double v = 0.0;
        if (!leadingDouble(cells[i], v))
            return false;
        values.push_back(v);
    }
    return true;
}

}  // namespace

int readTravelTimeCsv(const std::string& path, const std::string& separator, std::vector<ShotTimes>& shots,
                      std::vector<GeophoneString>& spreads, std::vector<ShotLocation>& locations)
{
    shots.clear();
    spreads.clear();
    locations.clear();

    std::ifstream in(path);
    if (!in)
        return 1;

    std::vector<std::string> cells;
    std::vector<double> shotX, shotZ;
    if (!nextCells(in, separator, cells) || !cellsToNumbers(cells, 2, shotX))
        return 1;
    // Every shot needs its elevation: a missing one would silently put it at 0 m.
    if (!nextCells(in, separator, cells) || !cellsToNumbers(cells, 2, shotZ) || shotZ.size() != shotX.size())
        return 1;
    for (std::size_t i = 0; i < shotX.size(); ++i)
        locations.push_back({shotX[i], shotZ[i], std::string()});

    GeophoneString spread;
    std::vector<std::vector<double>> rowTimes;
    std::vector<double> row;
    while (nextCells(in, separator, cells) && !cells.empty()) {
        if (cells.size() < 2 || !cellsToNumbers(cells, 0, row) || row.size() < 2 + shotX.size())
            return 1;
        spread.push_back({row[0], row[1]});
        rowTimes.emplace_back(row.begin() + 2, row.begin() + 2 + static_cast<std::ptrdiff_t>(shotX.size()));
    }

    for (std::size_t i = 0; i < locations.size(); ++i) {
        ShotTimes shot;
        shot.spreadIndex = 0;
        shot.shotIndex = static_cast<int>(i);
        shot.position = {locations[i].x, locations[i].z};
        for (const std::vector<double>& times : rowTimes)
            shot.times.push_back(times[i] / 1000.0);
        shots.push_back(std::move(shot));
    }
    spreads.push_back(std::move(spread));
    return 0;
}
