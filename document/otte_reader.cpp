// Reader of the exchange format ".otte": a stream of whitespace-separated
// tokens; lists are one token of numbers separated by ";".

#include <fstream>
#include <iostream>
#include <limits>

#include "document/number_prefix.h"
#include "document/text_helpers.h"
#include "document/traveltime_readers.h"

namespace {

void skipRestOfLine(std::istream& in)
{
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

bool readUnsigned(std::istream& in, unsigned long long& value)
{
    std::string token;
    if (!(in >> token))
        return false;
    long long parsed = 0;
    if (!leadingInt(token, parsed) || parsed < 0 || token.find_first_not_of("+0123456789") != std::string::npos)
        return false;
    value = static_cast<unsigned long long>(parsed);
    return true;
}

bool readList(std::istream& in, std::vector<double>& values)
{
    std::string token;
    if (!(in >> token))
        return false;
    std::vector<std::string> items;
    splitString(token, items, ";");
    values.clear();
    for (const std::string& item : items) {
        double v = 0.0;
        if (!leadingDouble(item, v))
            return false;
        values.push_back(v);
    }
    return true;
}

// An x list and an elevation list; surplus elevations are not used.
bool readPositions(std::istream& in, std::vector<Pos2d>& positions)
{
    std::vector<double> xs, zs;
    if (!readList(in, xs) || !readList(in, zs) || zs.size() < xs.size())
        return false;
    positions.clear();
    for (std::size_t j = 0; j < xs.size(); ++j)
        positions.push_back({xs[j], zs[j]});
    return true;
}

bool readWholeInt(const std::string& token, long long& value)
{
    int parsed = 0;
    if (!parseInt(token, parsed))
        return false;
    value = parsed;
    return true;
}

}  // namespace

int readOtteFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                 std::vector<ShotLocation>& locations)
{
    shots.clear();
    spreads.clear();
    locations.clear();

    std::ifstream in(path);
    if (!in) {
        std::cerr << "File " << path << " cannot be open." << std::endl;
        return 1;
    }
    in.imbue(std::locale::classic());

    std::string token;
    if (!(in >> token) || token != "otte")
        return 1;
    double version = 0.0;
    if (!(in >> token) || !leadingDouble(token, version))
        return 1;
    unsigned long long count = 0, spreadCount = 0;
    if (!readUnsigned(in, count) || !readUnsigned(in, spreadCount))
        return 1;
    skipRestOfLine(in);

    for (unsigned long long i = 0; i < spreadCount; ++i) {
        GeophoneString spread;
        if (!readPositions(in, spread))
            return 1;
        spreads.push_back(std::move(spread));
    }

    std::vector<Pos2d> shotPositions;
    if (!readPositions(in, shotPositions))
        return 1;
    for (const Pos2d& p : shotPositions)
        locations.push_back({p.x, p.z, std::string()});

    // Shot blocks run to the end of the file, or to a spread index that is not an integer.
    while (in >> token) {
        long long spreadIndex = 0, shotIndex = 0;
        if (!readWholeInt(token, spreadIndex))
            break;
        if (!(in >> token) || !readWholeInt(token, shotIndex))
            return 1;
        if (spreadIndex < 0 || spreadIndex >= static_cast<long long>(spreads.size()) || shotIndex < 0 ||
            shotIndex >= static_cast<long long>(locations.size()))
            return 1;
        skipRestOfLine(in);
        std::vector<double> millis;
        if (!readList(in, millis))
            return 1;
        ShotTimes shot;
        shot.spreadIndex = static_cast<int>(spreadIndex);
        shot.shotIndex = static_cast<int>(shotIndex);
        shot.position = {locations[shot.shotIndex].x, locations[shot.shotIndex].z};
        for (double ms : millis)
            shot.times.push_back(ms / 1000.0);
        shots.push_back(std::move(shot));
    }
    return 0;
}
