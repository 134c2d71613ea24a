// Reader of TX_CURVE keyword files: a keyword header, then per shot a block
// of keyword lines and one row per receiver. Carriage returns at line ends and
// blank lines between blocks are tolerated, whatever wrote the file.

#include <cmath>
#include <fstream>

#include "document/number_prefix.h"
#include "document/text_helpers.h"
#include "document/traveltime_readers.h"

namespace {

void stripTrailingCR(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

bool isBlank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The next line that holds something, without its carriage return.
bool nextContentLine(std::istream& in, std::string& line)
{
    while (std::getline(in, line)) {
        stripTrailingCR(line);
        if (!isBlank(line))
            return true;
    }
    return false;
}

// Splits the next content line at the delimiters; its first field must be the keyword.
bool keywordLine(std::istream& in, const char* keyword, const std::string& delimiters,
                 std::vector<std::string>& fields)
{
    std::string line;
    if (!nextContentLine(in, line))
        return false;
    splitString(line, fields, delimiters);
    return !fields.empty() && fields[0] == keyword;
}

// A keyword line of the form KEYWORD:value; value is the second field.
bool keywordValue(std::istream& in, const char* keyword, std::string& value)
{
    std::vector<std::string> fields;
    if (!keywordLine(in, keyword, ":", fields) || fields.size() < 2)
        return false;
    value = fields[1];
    return true;
}

std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

int readTxCurveFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                    std::vector<ShotLocation>& locations)
{
    std::ifstream in(path);
    if (!in)
        return 1;
    in.imbue(std::locale::classic());

    std::vector<std::string> fields;
    if (!keywordLine(in, "TX_CURVE", " \t", fields) || !keywordLine(in, "VERSION:", " \t", fields))
        return 1;

    std::string line;
    do {
        if (!nextContentLine(in, line))
            return 1;
        splitString(line, fields, ":");
    } while (!fields.empty() && fields[0] == "INFO");
    if (fields.size() < 2 || fields[0] != "ELEVATION")
        return 1;
    const double elevation = leadingDoubleOrZero(fields[1]);

    std::string value;
    double shotCount = 0.0;
    if (!keywordValue(in, "TOTAL_NUMBER_OF_SHOTS", value) || !leadingDouble(value, shotCount))
        return 1;
    shotCount = std::trunc(shotCount);

    GeophoneString spread;
    const int firstShot = static_cast<int>(shots.size());
    for (double k = 0; k < shotCount; ++k) {
        std::string fileName;
        if (!keywordValue(in, "SEISMIC_DATA_FILE_NAME", fileName) || !keywordValue(in, "SHOT_LOCATION", value))
            return 1;
        const double shotX = leadingDoubleOrZero(value);
        locations.push_back({shotX, elevation, trimBlanks(fileName)});

        long long receiverCount = 0;
        if (!keywordValue(in, "NUMBER_OF_RECEIVERS", value))
            return 1;
        if (!leadingInt(value, receiverCount))
            receiverCount = 0;
        if (receiverCount < 0 || (!spread.empty() && receiverCount != static_cast<long long>(spread.size())))
            return 1;

        std::string heading;
        if (!std::getline(in, heading))
            return 1;

        // Rows are read before the spread grows, so a bogus count cannot allocate much.
        GeophoneString positions;
        ShotTimes shot;
        for (long long j = 0; j < receiverCount; ++j) {
            unsigned long receiverNumber = 0, trailer = 0;
            double x = 0.0, time = 0.0;
            if (!(in >> receiverNumber >> x >> time >> trailer))
                return 1;
            positions.push_back({x, elevation});
            shot.times.push_back(time);
        }
        spread = std::move(positions);

        shot.spreadIndex = 0;
        shot.shotIndex = static_cast<int>(shots.size()) - firstShot;
        shot.position = {shotX, elevation};
        shots.push_back(std::move(shot));
    }
    spreads.push_back(std::move(spread));
    return 0;
}
