// Reader of TX_CURVE keyword files: a keyword header, then per shot a block
// of keyword lines and one row per receiver. Carriage returns at line ends and
// blank lines between lines are tolerated, whatever wrote the file. Each
// shot's picks stay at its own receiver positions: shots whose receivers lie
// at the same places share a spread, others get a spread of their own.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "document/field_numbers.h"
#include "document/pick_field.h"
#include "document/text_helpers.h"
#include "document/traveltime_readers.h"

namespace {

class Lines {
public:
    explicit Lines(const std::vector<std::string>& lines) : lines_(lines) {}

    // The next line that holds something; refused at the end of the file.
    const std::string& nextContent(const std::string& expected)
    {
        while (next_ < lines_.size()) {
            const std::string& line = lines_[next_++];
            if (!trimmedField(line).empty())
                return line;
        }
        throw LineRefusal{static_cast<int>(next_) + 1, "", expected};
    }

    // The next line, whatever it holds.
    const std::string& nextAny(const std::string& expected)
    {
        if (next_ >= lines_.size())
            throw LineRefusal{static_cast<int>(next_) + 1, "", expected};
        return lines_[next_++];
    }

    bool restIsBlank(std::string& found)
    {
        while (next_ < lines_.size())
            if (!trimmedField(lines_[next_++]).empty()) {
                found = lines_[next_ - 1];
                return false;
            }
        return true;
    }

    // Number, from 1, of the line read last.
    int number() const { return static_cast<int>(next_); }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

// A header line whose first blank-separated word must be the keyword.
void headerWord(Lines& in, const char* keyword)
{
    const std::string expected = std::string("a line starting with ") + keyword;
    const std::string& line = in.nextContent(expected);
    std::vector<std::string> words;
    splitString(line, words, " \t");
    if (words.empty() || words[0] != keyword)
        throw LineRefusal{in.number(), line, expected};
}

// The keyword of a KEYWORD: value line, and its value (the text after the first colon).
bool splitKeywordLine(const std::string& line, std::string& keyword, std::string& value)
{
    const auto colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    keyword = trimmedField(line.substr(0, colon));
    value = trimmedField(line.substr(colon + 1));
    // The keyword must start the line, as written by the format.
    return line.compare(0, keyword.size(), keyword) == 0 && colon == keyword.size();
}

std::string keywordValue(Lines& in, const std::string& keyword)
{
    const std::string expected = keyword + ": and its value";
    const std::string& line = in.nextContent(expected);
    std::string found, value;
    if (!splitKeywordLine(line, found, value) || found != keyword || value.empty())
        throw LineRefusal{in.number(), line, expected};
    return value;
}

double numberValue(Lines& in, const std::string& keyword, const char* what)
{
    const std::string value = keywordValue(in, keyword);
    double number = 0.0;
    if (!readFieldNumber(value, true, number))
        throw LineRefusal{in.number(), value, std::string(what) + " after " + keyword + ":"};
    return number;
}

long long countValue(Lines& in, const std::string& keyword)
{
    const std::string value = keywordValue(in, keyword);
    long long count = 0;
    if (!readFieldInteger(value, count) || count < 0)
        throw LineRefusal{in.number(), value, "a whole number after " + keyword + ":"};
    return count;
}

struct ReceiverRow {
    double x = 0.0;
    double time = 0.0;
};

bool parseReceiverRow(const std::string& line, ReceiverRow& row)
{
    std::vector<std::string> fields;
    splitString(line, fields, " \t");
    long long number = 0, flag = 0;
    return fields.size() == 4 && readFieldInteger(fields[0], number) && number >= 0 &&
           readFieldNumber(fields[1], true, row.x) && readFieldNumber(fields[2], true, row.time) &&
           readFieldInteger(fields[3], flag) && flag >= 0;
}

// A heading that reads as a row means the heading is missing: the row would be lost.
bool isReceiverRow(const std::string& line)
{
    ReceiverRow row;
    return parseReceiverRow(line, row);
}

ReceiverRow receiverRow(Lines& in)
{
    const char* expected = "a receiver row: receiver number, x, time and flag";
    const std::string& line = in.nextContent(expected);
    ReceiverRow row;
    if (!parseReceiverRow(line, row))
        throw LineRefusal{in.number(), line, expected};
    // The times are seconds as written: a negative one is no pick.
    if (!isStorablePick(row.time))
        throw LineRefusal{in.number(), line, "a receiver row with a time of 0 or more (s)"};
    return row;
}

// The spread of the file whose receivers lie exactly at xs; a new one when none does.
int spreadFor(const std::vector<double>& xs, double elevation, std::vector<GeophoneString>& fileSpreads)
{
    for (std::size_t s = 0; s < fileSpreads.size(); ++s) {
        const GeophoneString& spread = fileSpreads[s];
        if (spread.size() == xs.size() &&
            std::equal(xs.begin(), xs.end(), spread.begin(), [](double x, const Pos2d& p) { return x == p.x; }))
            return static_cast<int>(s);
    }
    GeophoneString spread;
    for (double x : xs)
        spread.push_back({x, elevation});
    fileSpreads.push_back(std::move(spread));
    return static_cast<int>(fileSpreads.size()) - 1;
}

}  // namespace

int readTxCurveFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                    std::vector<ShotLocation>& locations, std::string& error)
{
    error.clear();
    std::vector<std::string> lines;
    if (!readTextLines(path, lines)) {
        error = "The file " + path + " cannot be read.";
        return 1;
    }
    try {
        Lines in(lines);
        headerWord(in, "TX_CURVE");
        headerWord(in, "VERSION:");

        std::string keyword, value;
        const std::string* line = nullptr;
        do {
            line = &in.nextContent("ELEVATION: and its value");
            if (!splitKeywordLine(*line, keyword, value))
                keyword.clear();
        } while (keyword == "INFO");
        double elevation = 0.0;
        if (keyword != "ELEVATION" || value.empty())
            throw LineRefusal{in.number(), *line, "ELEVATION: and its value"};
        if (!readFieldNumber(value, true, elevation))
            throw LineRefusal{in.number(), value, "the elevation (m) after ELEVATION:"};

        const long long shotCount = countValue(in, "TOTAL_NUMBER_OF_SHOTS");

        std::vector<GeophoneString> fileSpreads;
        std::vector<ShotTimes> fileShots;
        std::vector<ShotLocation> fileLocations;
        std::size_t receivers = 0;
        for (long long k = 0; k < shotCount; ++k) {
            const std::string fileName = keywordValue(in, "SEISMIC_DATA_FILE_NAME");
            const double shotX = numberValue(in, "SHOT_LOCATION", "the shot position (m)");
            const long long count = countValue(in, "NUMBER_OF_RECEIVERS");
            if (k > 0 && static_cast<std::size_t>(count) != receivers)
                throw LineRefusal{in.number(), std::to_string(count),
                              std::to_string(receivers) + " receivers, as for the first shot"};
            const std::string& heading = in.nextAny("the heading of the receiver rows");
            if (isReceiverRow(heading))
                throw LineRefusal{in.number(), heading, "the heading of the receiver rows"};

            // Rows are read before anything grows, so a bogus count cannot allocate much.
            std::vector<ReceiverRow> rows;
            for (long long j = 0; j < count; ++j)
                rows.push_back(receiverRow(in));
            receivers = rows.size();
            std::stable_sort(rows.begin(), rows.end(),
                             [](const ReceiverRow& a, const ReceiverRow& b) { return a.x < b.x; });
            std::vector<double> xs;
            ShotTimes shot;
            for (const ReceiverRow& row : rows) {
                xs.push_back(row.x);
                shot.times.push_back(row.time);
            }
            shot.spreadIndex = spreadFor(xs, elevation, fileSpreads);
            shot.shotIndex = static_cast<int>(k);
            shot.position = {shotX, elevation};
            fileLocations.push_back({shotX, elevation, fileName});
            fileShots.push_back(std::move(shot));
        }
        std::string found;
        if (!in.restIsBlank(found))
            throw LineRefusal{in.number(), found, "the end of the file after " + std::to_string(shotCount) + " shots"};
        if (fileSpreads.empty())
            fileSpreads.emplace_back();

        spreads.insert(spreads.end(), fileSpreads.begin(), fileSpreads.end());
        shots.insert(shots.end(), fileShots.begin(), fileShots.end());
        locations.insert(locations.end(), fileLocations.begin(), fileLocations.end());
    } catch (const LineRefusal& refusal) {
        error = refusalText(path, refusal);
        return 1;
    }
    return 0;
}

int readTxCurveFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                    std::vector<ShotLocation>& locations)
{
    std::string error;
    return readTxCurveFile(path, shots, spreads, locations, error);
}
