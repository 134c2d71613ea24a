#pragma once
// Automatic picks of the real survey line against the hand picks that came
// with it: shots 101, 108 and 109, hand picks as "receiver x (m), time (ms)"
// lines whose x was digitised from a plot, so each is matched to the nearest
// receiver.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "pick_scenarios.h"

struct FieldPickComparison {
    bool loaded = false;
    std::vector<double> differencesMs;  // |automatic - hand| per matched receiver with a pick
    int failedPicks = 0;                // traces the picker found no onset on
    int rejectedPicks = 0;              // picks the validation rejected
    int handPicks = 0;
};

// Linear interpolation between closest ranks, as numpy's default.
inline double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const double rank = q / 100.0 * (values.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(rank));
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (rank - lo) * (values[hi] - values[lo]);
}

inline bool readHandPicks(const std::string& path, std::vector<std::pair<double, double>>& picks)
{
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> fields;
    while (std::getline(in, line)) {
        splitString(line, fields, " \t\r,;");
        double x = 0.0, ms = 0.0;
        if (fields.size() >= 2 && parseDouble(fields[0], x) && parseDouble(fields[1], ms))
            picks.push_back({x, ms});
    }
    return !picks.empty();
}

// afterValidation: compare the picks that survive the validation. The shots
// may be resampled (every resample-th sample) and processed before picking.
inline FieldPickComparison compareFieldPicks(const std::string& folder, bool afterValidation,
                                             std::size_t resample = 1,
                                             picks::Processing processing = picks::Processing::Raw)
{
    FieldPickComparison result;
    const char* shots[] = {"101", "108", "109"};
    for (const char* name : shots) {
        TomoDocument doc;
        std::vector<std::pair<double, double>> hand;
        if (!picks::loadFieldShot(folder, std::stoi(name), doc) || !readHandPicks(folder + "/" + name + ".txt", hand))
            return result;
        picks::resampleShot(doc, resample);
        if (!picks::processShot(doc, processing))
            return result;

        picks::pickShot(doc, processing != picks::Processing::Raw, afterValidation);
        for (double pick : doc.ttArray[0].ttMisurati)
            result.failedPicks += pick == kNoPick ? 1 : 0;

        const GeophoneString& spread = doc.goephonesStringSet[doc.ttArray[0].indexStesa];
        for (const auto& [x, ms] : hand) {
            ++result.handPicks;
            std::size_t nearest = 0;
            for (std::size_t j = 1; j < spread.size(); ++j)
                if (std::abs(spread[j].x - x) < std::abs(spread[nearest].x - x))
                    nearest = j;
            const double automatic = doc.ttArray[0].ttMisurati[nearest];
            if (automatic == kRejectedPick)
                ++result.rejectedPicks;
            if (automatic > 0.0)
                result.differencesMs.push_back(std::abs(automatic * 1000.0 - ms));
        }
    }
    result.loaded = true;
    return result;
}
