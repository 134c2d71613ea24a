// Reader of sectioned first-break files ".xyz": shot elevations and
// distances, receiver distances and elevations, then one line of times in ms
// per shot, in ascending shot number.

#include <algorithm>
#include <climits>
#include <iostream>
#include <map>

#include "document/field_numbers.h"
#include "document/pick_field.h"
#include "document/text_helpers.h"
#include "document/traveltime_readers.h"

namespace {

// A heading must equal the whole line once the leading spaces are removed, so trailing spaces make
// it fail to match.
const char* const kShotElevations = "Shot number, Shot elevation";
const char* const kShotDistances = "Shot number, Shot distance";
const char* const kReceiverDistances = "Receiver number, receiver distance";
const char* const kReceiverElevations = "Receiver number, receiver elevation";
const char* const kTimes = "FBP times";

// Thrown by the section helpers and caught once in readXyzTravelTimes: prefix and text form the
// line written to standard error, while line, found and expected build the user's message.
struct Failure {
    std::string prefix;  // the line written to standard error
    std::string text;
    int line = 0;  // why, for the user
    std::string found;
    std::string expected;
};

// The numbers line and the values line of one section, paired by position; readSection guarantees
// both have the same length.
struct Section {
    std::vector<int> numbers;
    std::vector<double> values;
};

// The lines without their leading blanks, numbered from 1.
class Lines {
public:
    // Only spaces are removed, not tabs; number() reports next_ after its increment, which is why
    // lines count from 1.
    explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines))
    {
        for (std::string& line : lines_)
            line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    }
    bool next(std::string& line)
    {
        if (next_ >= lines_.size()) {
            next_ = lines_.size() + 1;  // the line after the last one
            return false;
        }
        line = lines_[next_++];
        return true;
    }
    int number() const { return static_cast<int>(next_); }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// At the end of the file, both the fields and the line come back empty.
std::vector<std::string> nextFields(Lines& in, std::string& line)
{
    line.clear();
    std::vector<std::string> fields;
    if (in.next(line))
        splitString(line, fields, " \t");
    return fields;
}

void expectHeading(Lines& in, const char* heading)
{
    std::string line;
    if (!in.next(line) || line != heading)
        throw Failure{"Invalid header : ", line, in.number(), line,
                      std::string("the heading \"") + heading + "\""};
}

Section readSection(Lines& in, const char* heading, const std::string& numbersWhat, const std::string& valuesWhat)
{
    expectHeading(in, heading);
    std::string numberLine, valueLine;
    const std::vector<std::string> numbers = nextFields(in, numberLine);
    // Kept because a bad number must be reported on the numbers line, not on the values line read
    // after it.
    const int numberLineNo = in.number();
    const std::vector<std::string> values = nextFields(in, valueLine);
    // A missing or short values line is refused here, but two empty lines make an empty section
    // without any error.
    if (numbers.size() != values.size())
        throw Failure{"Invalid match : ", heading, in.number(), valueLine,
                      std::to_string(numbers.size()) + " " + valuesWhat + ", one per number of the line before"};
    Section section;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        long long number = 0;
        double value = 0.0;
        // The range check comes before the narrowing to int.
        if (!readFieldInteger(numbers[i], number) || number < INT_MIN || number > INT_MAX)
            throw Failure{"Invalid number : ", heading, numberLineNo, numbers[i], numbersWhat + " (a whole number)"};
        if (!readFieldNumber(values[i], true, value))
            throw Failure{"Invalid number : ", heading, in.number(), values[i], valuesWhat + " (a number)"};
        section.numbers.push_back(static_cast<int>(number));
        section.values.push_back(value);
    }
    return section;
}

// Items keyed by the numbers of a section; a number given twice would drop a value.
template <class Item, class Setter>
void keyByNumber(const Section& section, std::map<int, Item>& items, Setter set, int line, const char* heading)
{
    for (std::size_t i = 0; i < section.numbers.size(); ++i) {
        // A second entry with the same number is refused rather than allowed to overwrite the
        // first.
        if (items.count(section.numbers[i]))
            throw Failure{"Invalid number : ", heading, line, std::to_string(section.numbers[i]),
                          "numbers that differ from each other"};
        set(items[section.numbers[i]], section.values[i]);
    }
}

// Fills the second coordinate of numbered items that the first section keyed.
template <class Item, class Setter>
void assignByNumber(const Section& section, std::map<int, Item>& items, Setter set, Failure unknownCount,
                    Failure unknownId)
{
    // The counts must agree first; then every number must be known and appear only once, which
    // together means the two sections name the same set of numbers.
    if (section.numbers.size() != items.size())
        throw unknownCount;
    std::map<int, bool> seen;
    for (std::size_t i = 0; i < section.numbers.size(); ++i) {
        auto it = items.find(section.numbers[i]);
        if (it == items.end() || seen.count(section.numbers[i])) {
            // The offending number is only known here, so found is filled in just before the
            // throw.
            unknownId.found = std::to_string(section.numbers[i]);
            throw unknownId;
        }
        set(it->second, section.values[i]);
        seen[section.numbers[i]] = true;
    }
}

}  // namespace

int readXyzTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations, std::string& error)
{
    // After a failure, locations and shots may hold part of the file, while spreads stays empty
    // because it is filled last.
    shots.clear();
    spreads.clear();
    locations.clear();
    error.clear();

    std::vector<std::string> text;
    if (!readTextLines(path, text)) {
        std::cerr << "Cannot open file " << path << std::endl;
        error = "The file " + path + " cannot be read.";
        return 1;
    }
    Lines in(std::move(text));
    try {
        // Keyed by shot number, so the shots come out in ascending shot number whatever order the
        // file gives them in.
        std::map<int, Pos2d> shotsByNumber;  // x, elevation
        const Section shotElevations = readSection(in, kShotElevations, "a shot number", "shot elevations");
        // After readSection, in.number() is the values line, so minus 1 names the numbers line.
        keyByNumber(shotElevations, shotsByNumber, [](Pos2d& p, double z) { p.z = z; }, in.number() - 1,
                    kShotElevations);

        const Section shotDistances = readSection(in, kShotDistances, "a shot number", "shot positions");
        assignByNumber(shotDistances, shotsByNumber, [](Pos2d& p, double x) { p.x = x; },
                       Failure{"Invalid shot ids : ", kShotDistances, in.number() - 1,
                               std::to_string(shotDistances.numbers.size()) + " shot numbers",
                               std::to_string(shotsByNumber.size()) + " shot numbers, those of the elevations"},
                       Failure{"Invalid shot ids : ", kShotDistances, in.number() - 1, "",
                               "each shot number of the elevations once"});

        std::map<int, Pos2d> receiversByNumber;
        const Section receiverDistances =
            readSection(in, kReceiverDistances, "a receiver number", "receiver positions");
        keyByNumber(receiverDistances, receiversByNumber, [](Pos2d& p, double x) { p.x = x; }, in.number() - 1,
                    kReceiverDistances);

        const Section receiverElevations =
            readSection(in, kReceiverElevations, "a receiver number", "receiver elevations");
        assignByNumber(receiverElevations, receiversByNumber, [](Pos2d& p, double z) { p.z = z; },
                       Failure{"Invalid phone list : ", kReceiverElevations, in.number() - 1,
                               std::to_string(receiverElevations.numbers.size()) + " receiver numbers",
                               std::to_string(receiversByNumber.size()) + " receiver numbers, those of the positions"},
                       Failure{"Invalid phone ids : ", kReceiverElevations, in.number() - 1, "",
                               "each receiver number of the positions once"});

        GeophoneString spread;
        // The receivers are put in ascending receiver number, not sorted by distance.
        for (const auto& entry : receiversByNumber)
            spread.push_back(entry.second);
        // The times lines are matched to these locations in order: with shots numbered 3, 1 and 2,
        // the first line of times belongs to shot 1.
        for (const auto& entry : shotsByNumber)
            locations.push_back({entry.second.x, entry.second.z, std::string()});

        expectHeading(in, kTimes);
        const std::string timesWhat = std::to_string(spread.size()) + " times in ms, one per receiver";
        for (std::size_t i = 0; i < locations.size(); ++i) {
            std::string line;
            const std::vector<std::string> fields = nextFields(in, line);
            // Each line of times must hold exactly one field per receiver; a missing line gives no
            // fields and is refused.
            if (fields.size() != spread.size())
                throw Failure{"Invalid times : ", kTimes, in.number(), line, timesWhat};
            ShotTimes shot;
            // All shots of this format share the file's single spread.
            shot.spreadIndex = 0;
            shot.shotIndex = static_cast<int>(i);
            shot.position = {locations[i].x, locations[i].z};
            for (const std::string& field : fields) {
                double seconds = 0.0;
                // Each field is read into seconds, the unit ShotTimes holds, and one refused field
                // refuses the whole file.
                if (!readPickMilliseconds(field, true, seconds))
                    throw Failure{"Invalid times : ", kTimes, in.number(), field,
                                  std::string(kPickFieldExpected) + " in ms"};
                shot.times.push_back(seconds);
            }
            shots.push_back(std::move(shot));
        }
        std::string line;
        // After the last expected line of times, only blank lines may follow.
        while (in.next(line))
            if (!trimmedField(line).empty())
                throw Failure{"Invalid times : ", kTimes, in.number(), line,
                              "the end of the file after " + std::to_string(locations.size()) + " lines of times"};
        spreads.push_back(std::move(spread));
    } catch (const Failure& failure) {
        // Standard error gets the short prefix and the heading or line, while the user gets the
        // full refusal text.
        std::cerr << failure.prefix << failure.text << std::endl;
        error = refusalText(path, failure.line, failure.found, failure.expected);
        return 1;
    }
    return 0;
}

int readXyzTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations)
{
    std::string error;
    return readXyzTravelTimes(path, shots, spreads, locations, error);
}
