// Reader of sectioned first-break files ".xyz": shot elevations and
// distances, receiver distances and elevations, then one line of times in ms
// per shot, in ascending shot number.

#include <fstream>
#include <iostream>
#include <map>

#include "document/text_helpers.h"
#include "document/traveltime_readers.h"

namespace {

const char* const kShotElevations = "Shot number, Shot elevation";
const char* const kShotDistances = "Shot number, Shot distance";
const char* const kReceiverDistances = "Receiver number, receiver distance";
const char* const kReceiverElevations = "Receiver number, receiver elevation";
const char* const kTimes = "FBP times";

struct Failure {
    std::string prefix;
    std::string text;
};

struct Section {
    std::vector<int> numbers;
    std::vector<double> values;
};

std::vector<std::string> nextFields(std::istream& in)
{
    std::string line;
    std::vector<std::string> fields;
    if (getlineNoCR(in, line))
        splitString(line, fields, " \t");
    return fields;
}

void expectHeading(std::istream& in, const char* heading)
{
    std::string line;
    if (!getlineNoCR(in, line) || line != heading)
        throw Failure{"Invalid header : ", line};
}

Section readSection(std::istream& in, const char* heading)
{
    expectHeading(in, heading);
    const std::vector<std::string> numbers = nextFields(in);
    const std::vector<std::string> values = nextFields(in);
    if (numbers.size() != values.size())
        throw Failure{"Invalid match : ", heading};
    Section section;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        int number = 0;
        double value = 0.0;
        if (!parseInt(numbers[i], number) || !parseDouble(values[i], value))
            throw Failure{"Invalid number : ", heading};
        section.numbers.push_back(number);
        section.values.push_back(value);
    }
    return section;
}

// Fills the second coordinate of numbered items that the first section keyed.
template <class Item, class Setter>
void assignByNumber(const Section& section, std::map<int, Item>& items, Setter set, const Failure& unknownCount,
                    const Failure& unknownId)
{
    if (section.numbers.size() != items.size())
        throw unknownCount;
    std::map<int, bool> seen;
    for (std::size_t i = 0; i < section.numbers.size(); ++i) {
        auto it = items.find(section.numbers[i]);
        if (it == items.end())
            throw unknownId;
        set(it->second, section.values[i]);
        seen[section.numbers[i]] = true;
    }
    // A number given twice while another is missing leaves that one without a value.
    if (seen.size() != items.size())
        throw unknownId;
}

}  // namespace

bool getlineNoCR(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    const auto firstNonBlank = line.find_first_not_of(' ');
    line.erase(0, firstNonBlank == std::string::npos ? line.size() : firstNonBlank);
    return true;
}

int readXyzTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations)
{
    shots.clear();
    spreads.clear();
    locations.clear();

    std::ifstream in(path);
    if (!in) {
        std::cerr << "Cannot open file " << path << std::endl;
        return 1;
    }
    try {
        std::map<int, Pos2d> shotsByNumber;  // x, elevation
        const Section shotElevations = readSection(in, kShotElevations);
        for (std::size_t i = 0; i < shotElevations.numbers.size(); ++i)
            shotsByNumber[shotElevations.numbers[i]].z = shotElevations.values[i];

        const Failure badShotIds{"Invalid shot ids : ", kShotDistances};
        assignByNumber(readSection(in, kShotDistances), shotsByNumber, [](Pos2d& p, double x) { p.x = x; },
                       badShotIds, badShotIds);

        std::map<int, Pos2d> receiversByNumber;
        const Section receiverDistances = readSection(in, kReceiverDistances);
        for (std::size_t i = 0; i < receiverDistances.numbers.size(); ++i)
            receiversByNumber[receiverDistances.numbers[i]].x = receiverDistances.values[i];

        assignByNumber(readSection(in, kReceiverElevations), receiversByNumber, [](Pos2d& p, double z) { p.z = z; },
                       Failure{"Invalid phone list : ", kReceiverElevations},
                       Failure{"Invalid phone ids : ", kReceiverElevations});

        GeophoneString spread;
        for (const auto& entry : receiversByNumber)
            spread.push_back(entry.second);
        for (const auto& entry : shotsByNumber)
            locations.push_back({entry.second.x, entry.second.z, std::string()});

        expectHeading(in, kTimes);
        for (std::size_t i = 0; i < locations.size(); ++i) {
            const std::vector<std::string> fields = nextFields(in);
            if (fields.size() != spread.size())
                throw Failure{"Invalid times : ", kTimes};
            ShotTimes shot;
            shot.spreadIndex = 0;
            shot.shotIndex = static_cast<int>(i);
            shot.position = {locations[i].x, locations[i].z};
            for (const std::string& field : fields) {
                double ms = 0.0;
                if (!parseDouble(field, ms))
                    throw Failure{"Invalid times : ", kTimes};
                shot.times.push_back(ms / 1000.0);
            }
            shots.push_back(std::move(shot));
        }
        spreads.push_back(std::move(spread));
    } catch (const Failure& failure) {
        std::cerr << failure.prefix << failure.text << std::endl;
        return 1;
    }
    return 0;
}
