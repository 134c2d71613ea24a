#pragma once
// Shots from another generator with their true onsets (tests/data/pick-corpus),
// read through the program's SEG-2 reader, and the scores of picks on their
// live traces: the share with a kept pick within 3 ms of the truth and the
// share with a kept pick further off (a missing or rejected pick is neither).

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "document/tomodocument.h"
#include "pick_scenarios.h"
#include "rejected_right_picks.h"
#include "sta_lta_picker.h"

namespace corpus {

constexpr double kTolerance = 0.003;  // s

inline std::string folder() { return std::string(MORVELIAN_TEST_DATA) + "/pick-corpus"; }

struct Shot {
    TomoDocument doc;
    std::vector<double> truth;  // s, per receiver; NaN where the truth names none
    std::vector<char> live;     // traces not listed as dead
};

// The receivers the shot's description lists as dead ("dead": [i, ...]);
// a trace whose signal rounds to nothing stays live.
inline std::vector<int> deadTraces(const std::string& jsonPath)
{
    std::ifstream in(jsonPath);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> dead;
    const std::size_t key = text.find("\"dead\"");
    if (key == std::string::npos)
        return dead;
    const std::size_t open = text.find('[', key), close = text.find(']', key);
    if (open == std::string::npos || close == std::string::npos || close < open)
        return dead;
    std::istringstream list(text.substr(open + 1, close - open - 1));
    std::string item;
    while (std::getline(list, item, ','))
        if (item.find_first_of("0123456789") != std::string::npos)
            dead.push_back(std::stoi(item));
    return dead;
}

// The truth lines are "position (m) onset (ms)", matched to the receiver at
// that position.
inline bool loadShot(const std::string& base, Shot& shot)
{
    if (!picks::loadFieldShotFile(base + ".dat", shot.doc))
        return false;
    const GeophoneString& spread = shot.doc.goephonesStringSet[static_cast<std::size_t>(shot.doc.ttArray[0].indexStesa)];
    const std::vector<SeismicTrace>& traces = shot.doc.traceSets[0].traceSet;
    if (spread.size() != traces.size())
        return false;
    shot.truth.assign(spread.size(), NAN);
    std::ifstream in(base + ".txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        double x = 0.0, ms = 0.0;
        if (!(fields >> x >> ms))
            continue;
        for (std::size_t i = 0; i < spread.size(); ++i)
            if (std::abs(spread[i].x - x) < 1e-3)
                shot.truth[i] = ms / 1000.0;
    }
    shot.live.assign(traces.size(), 1);
    for (int dead : deadTraces(base + ".json"))
        if (dead >= 0 && static_cast<std::size_t>(dead) < traces.size())
            shot.live[static_cast<std::size_t>(dead)] = 0;
    return true;
}

// The conditions (folders) of the corpus and the shots of each.
inline std::vector<std::string> conditions()
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder()))
        return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::string> shotsOf(const std::string& condition)
{
    std::vector<std::string> bases;
    for (const auto& entry : std::filesystem::directory_iterator(folder() + "/" + condition))
        if (entry.path().extension() == ".dat")
            bases.push_back((entry.path().parent_path() / entry.path().stem()).string());
    std::sort(bases.begin(), bases.end());
    return bases;
}

struct Score {
    int traces = 0;  // live traces with a truth
    int right = 0;   // kept picks within 3 ms
    int wrong = 0;   // kept picks further off
    double rightShare() const { return traces ? 100.0 * right / traces : 0.0; }
    double wrongShare() const { return traces ? 100.0 * wrong / traces : 0.0; }
    Score& operator+=(const Score& other)
    {
        traces += other.traces, right += other.right, wrong += other.wrong;
        return *this;
    }
};

inline Score score(const std::vector<double>& picks, const std::vector<double>& truth, const std::vector<char>& live)
{
    Score s;
    for (std::size_t i = 0; i < picks.size() && i < truth.size(); ++i) {
        if (!live[i] || !std::isfinite(truth[i]))
            continue;
        ++s.traces;
        if (!(picks[i] > 0.0))
            continue;
        (std::abs(picks[i] - truth[i]) <= kTolerance + 1e-9 ? s.right : s.wrong) += 1;
    }
    return s;
}

// The textbook picker's picks, searched from the same earliest sample, unvalidated.
inline std::vector<double> textbookPicks(const TomoDocument& doc)
{
    std::vector<double> out;
    const std::vector<SeismicTrace>& traces = doc.traceSets[0].traceSet;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const SeismicTrace& t = traces[i];
        const int p = stalta::pick(t.samples, t.sampleInterval, doc.earliestSample(0, static_cast<unsigned>(i)));
        out.push_back(p < 0 ? kNoPick : p * t.sampleInterval + t.delay);
    }
    return out;
}

// One shot picked by the textbook picker and by the program (autoPickTrace,
// then validatePicks), each added to its score, with the right picks the
// validation rejects because of wrong ones; the program's picks before
// validation are returned.
inline std::vector<double> scoreShot(TomoDocument& doc, const std::vector<double>& truth,
                                     const std::vector<char>& live, Score& ours, Score& textbook,
                                     int& rightRejected)
{
    textbook += score(textbookPicks(doc), truth, live);
    picks::pickShot(doc, false, false);
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    {
        picks::SilencedStdout quiet;
        doc.validatePicks(0);
    }
    const std::vector<double>& kept = doc.ttArray[0].ttMisurati;
    ours += score(kept, truth, live);
    rightRejected += verdict::rightPicksRejectedByWrongOnes(doc, before, kept, truth, live);
    return before;
}

}  // namespace corpus
