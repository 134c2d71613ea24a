#pragma once
// The real survey line of tests/data/field-seg2 (nine SEG-2 shots, receivers
// at 0, 3, ..., 69 m; hand picks for shots 101, 108 and 109) as tests load it.
// The folder is part of the repository: a test fails where it is missing.

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/text_helpers.h"
#include "document/tomodocument.h"

namespace field_survey {

inline std::string folder() { return std::string(MORVELIAN_TEST_DATA) + "/field-seg2/"; }

inline bool available() { return std::filesystem::exists(folder() + "101.dat"); }

// Reads "position(m) time(ms)" lines and stores each time (in s) at the
// receiver nearest to the digitised position.
inline bool loadHandPicks(TomoDocument& doc, unsigned int shot, const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    TravelTimeRecord& record = doc.ttArray.at(shot);
    const GeophoneString& spread = doc.goephonesStringSet.at(std::size_t(record.indexStesa));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> words;
        splitString(line, words, " \t\r");
        double x = 0.0, ms = 0.0;
        if (words.size() != 2 || !parseDouble(words[0], x) || !parseDouble(words[1], ms))
            return false;
        std::size_t nearest = 0;
        for (std::size_t j = 1; j < spread.size(); ++j)
            if (std::abs(spread[j].x - x) < std::abs(spread[nearest].x - x))
                nearest = j;
        record.ttMisurati.at(nearest) = ms / 1000.0;
    }
    return true;
}

// The shots of the named files (for example {"101", "108"}) with the geometry
// of their headers, in that order. False when a file cannot be loaded.
inline bool loadShots(TomoDocument& doc, const std::vector<std::string>& shots)
{
    for (const std::string& shot : shots)
        if (doc.loadSeismicFile(folder() + shot + ".dat") != 0)
            return false;
    doc.buildShotsFromHeaders();
    return doc.ttArray.size() == shots.size();
}

// Shots 101, 108 and 109 with their hand picks.
inline bool loadHandPickedShots(TomoDocument& doc)
{
    const std::vector<std::string> shots = {"101", "108", "109"};
    if (!loadShots(doc, shots))
        return false;
    for (unsigned int s = 0; s < shots.size(); ++s)
        if (!loadHandPicks(doc, s, folder() + shots[s] + ".txt"))
            return false;
    return true;
}

}  // namespace field_survey
