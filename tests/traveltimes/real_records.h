#pragma once
// The automatic picker on real shot records against the first arrivals people
// picked on them: the field line (tests/data/field-seg2, hand picks of shots
// 101, 108 and 109) and the records of other surveys in the shared data
// folder (a folder per line: SEG-2 shots and the people's picks as an .sgt
// file). Per line, the program's picker (autoPickTrace, then validatePicks)
// and the textbook STA/LTA + AIC picker (run without validation, as a user
// would run one): the shares of people's picks matched within 3 and 5 ms,
// left without a pick, and kept more than 5 ms off.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "document/sgt_file.h"
#include "document/tomodocument.h"
#include "field_comparison.h"
#include "pick_scenarios.h"
#include "sta_lta_picker.h"

namespace real_records {

inline std::string sharedFolder() { return std::string(MORVELIAN_SHARED_DATA) + "/real-records"; }

struct PersonPick {
    double sourceX = 0.0;    // m along the line
    double receiverX = 0.0;  // m along the line
    double seconds = 0.0;
};

struct Score {
    int picks = 0;    // people's picks compared
    int within3 = 0;  // kept within 3 ms of theirs
    int within5 = 0;
    int missing = 0;  // no kept pick at all
    int wrong = 0;    // kept, more than 5 ms off
    double share(int count) const { return picks ? 100.0 * count / picks : 0.0; }
};

struct Line {
    std::string name;
    bool loaded = false;
    Score ours, textbook;
    Score unscreened;  // the program's picks before the screening
    std::vector<std::string> oursOff;  // "shot x receiver x: ours ms / theirs ms", more than 5 ms off or missing
};

inline void count(Score& score, double automaticSeconds, double theirSeconds)
{
    ++score.picks;
    if (!(automaticSeconds > 0.0)) {
        ++score.missing;
        return;
    }
    const double off = std::abs(automaticSeconds - theirSeconds) * 1000.0;
    score.within3 += off <= 3.0 ? 1 : 0;
    score.within5 += off <= 5.0 ? 1 : 0;
    score.wrong += off > 5.0 ? 1 : 0;
}

// The textbook picker's picks of shot 0, in s (0 where it found none).
inline std::vector<double> textbookPicks(const TomoDocument& doc)
{
    const std::vector<SeismicTrace>& traces = doc.traceSets[0].traceSet;
    std::vector<double> picks(traces.size(), 0.0);
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const int p = stalta::pick(traces[i].samples, traces[i].sampleInterval,
                                   doc.earliestSample(0, static_cast<unsigned int>(i)));
        if (p >= 0)
            picks[i] = p * traces[i].sampleInterval + traces[i].delay;
    }
    return picks;
}

// One shot file's people's picks against both pickers; their receivers found
// by position (within a centimetre), or nearest where `nearest`.
inline bool scoreShot(const std::string& path, const std::vector<std::pair<double, double>>& theirs, bool nearest,
                      Line& line)
{
    TomoDocument doc;
    if (!picks::loadFieldShotFile(path, doc))
        return false;
    const std::vector<double> textbook = textbookPicks(doc);
    picks::pickShot(doc, false, false);
    const std::vector<double> unscreened = doc.ttArray[0].ttMisurati;
    {
        picks::SilencedStdout quiet;
        doc.validatePicks(0);
    }
    const TravelTimeRecord& shot = doc.ttArray[0];
    const GeophoneString& spread = doc.goephonesStringSet[static_cast<std::size_t>(shot.indexStesa)];
    for (const auto& [x, seconds] : theirs) {
        const std::size_t i = nearestReceiver(spread, x);
        if (!nearest && std::abs(spread[i].x - x) > 0.01)
            continue;
        count(line.ours, shot.ttMisurati[i], seconds);
        count(line.textbook, textbook[i], seconds);
        count(line.unscreened, unscreened[i], seconds);
        const double ours = shot.ttMisurati[i];
        if (!(ours > 0.0) || std::abs(ours - seconds) * 1000.0 > 5.0) {
            std::ostringstream text;
            text << std::filesystem::path(path).filename().string() << " x " << spread[i].x << ": ours "
                 << (ours > 0.0 ? ours * 1000.0 : -1.0) << " ms (unscreened " << unscreened[i] * 1000.0
                 << "), theirs " << seconds * 1000.0 << " ms";
            line.oursOff.push_back(text.str());
        }
    }
    return true;
}

inline Line fieldLine()
{
    Line line;
    line.name = "field-seg2";
    const std::string folder = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";
    for (const char* shot : {"101", "108", "109"}) {
        std::vector<std::pair<double, double>> hand;  // x, ms
        if (!readHandPicks(folder + "/" + shot + ".txt", hand))
            return line;
        for (auto& pick : hand)
            pick.second /= 1000.0;
        if (!scoreShot(folder + "/" + shot + ".dat", hand, true, line))
            return line;
    }
    line.loaded = true;
    return line;
}

// The people's picks of an .sgt file, by position along the line.
inline bool readPeoplePicks(const std::string& path, std::vector<PersonPick>& picks)
{
    SgtData data;
    std::string error;
    if (!readSgt(path, data, error))
        return false;
    for (const SgtMeasurement& m : data.measurements)
        picks.push_back({data.points[static_cast<std::size_t>(m.source)].x,
                         data.points[static_cast<std::size_t>(m.receiver)].x, m.time});
    return !picks.empty();
}

// A folder of SEG-2 shots (*.dat) with one .sgt file of people's picks: each
// pick belongs to the shot whose source lies at its source's x.
inline Line sharedLine(const std::string& name)
{
    Line line;
    line.name = name;
    const std::filesystem::path folder = std::filesystem::path(sharedFolder()) / name;
    std::vector<PersonPick> people;
    std::vector<std::filesystem::path> shots;
    if (!std::filesystem::is_directory(folder))
        return line;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".sgt" && !readPeoplePicks(entry.path().string(), people))
            return line;
        if (entry.path().extension() == ".dat")
            shots.push_back(entry.path());
    }
    std::sort(shots.begin(), shots.end());
    for (const auto& path : shots) {
        TomoDocument doc;
        if (!picks::loadFieldShotFile(path.string(), doc))
            return line;
        const double sourceX = doc.ttArray[0].shotPos2d.x;
        std::vector<std::pair<double, double>> theirs;
        for (const PersonPick& pick : people)
            if (std::abs(pick.sourceX - sourceX) < 0.01)
                theirs.push_back({pick.receiverX, pick.seconds});
        if (!scoreShot(path.string(), theirs, false, line))
            return line;
    }
    line.loaded = line.ours.picks > 0;
    return line;
}

// The lines of other surveys in the shared folder.
inline std::vector<std::string> sharedLineNames()
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(sharedFolder()))
        return names;
    for (const auto& entry : std::filesystem::directory_iterator(sharedFolder()))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace real_records
