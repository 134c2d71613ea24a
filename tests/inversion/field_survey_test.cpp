// The real line in the shared data folder: three shots with hand picks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "synthetic_survey.h"
#include "tomography/tomogrid.h"

namespace {

const std::string kFieldFolder = std::string(MORVELIAN_SHARED_DATA) + "/field-seg2/";

// Reads "position(m) time(ms)" lines and stores each time (in s) at the
// receiver nearest to the digitised position.
bool loadHandPicks(TomoDocument& doc, unsigned int shot, const std::string& path)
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

}  // namespace

TEST(FieldSurvey, HandPickedShotsInvertToAFiniteModel)
{
    if (!std::filesystem::exists(kFieldFolder + "101.dat"))
        GTEST_SKIP() << "no shared field data";
    TomoDocument doc;
    for (const char* shot : {"101", "108", "109"})
        ASSERT_EQ(doc.loadSeismicFile(kFieldFolder + shot + ".dat"), 0) << shot;
    doc.buildShotsFromHeaders();
    ASSERT_EQ(doc.ttArray.size(), 3u);
    const char* pickFiles[] = {"101.txt", "108.txt", "109.txt"};
    for (unsigned int s = 0; s < 3; ++s) {
        ASSERT_TRUE(loadHandPicks(doc, s, kFieldFolder + pickFiles[s]));
        std::size_t picked = 0;
        for (double t : doc.ttArray[s].ttMisurati)
            picked += t > 0.0;
        EXPECT_EQ(picked, 24u) << pickFiles[s];
    }

    // Amplitudes at the picks feed the attenuation inversion as well.
    doc.computeAmplitudeSpectra(15.0);
    doc.findNearestTraces();
    ASSERT_TRUE(doc.has_attenuation);

    synthetic::buildStartingGrid(doc, 1.0, 30, 4);
    ASSERT_NE(doc.grid, nullptr);
    std::vector<double> rmse;
    for (int step = 0; step < 5; ++step) {
        doc.runTomography(3, 2, true, true, 0, false, doc.relaxationFactor);
        rmse.push_back(synthetic::travelTimeRmse(doc));
    }
    std::cout << "field survey RMSE (ms):";
    for (double r : rmse)
        std::cout << " " << r * 1000.0;
    std::cout << std::endl;

    for (double r : rmse)
        EXPECT_TRUE(std::isfinite(r));
    EXPECT_LT(rmse.back(), rmse.front());
    EXPECT_GT(doc.Q_freq, 0.0);
    std::size_t covered = 0;
    for (std::size_t i = 0; i < doc.grid->cells.size(); ++i) {
        const GridCell& cell = doc.grid->cells[i];
        ASSERT_TRUE(std::isfinite(cell.slowness) && cell.slowness > 0.0) << i;
        ASSERT_TRUE(std::isfinite(cell.attenuationCoef)) << i;
        if (doc.rayHits[i] > 0) {
            ++covered;
            const double v = 1.0 / cell.slowness;
            EXPECT_GE(v, doc.minVelocity * (1 - 1e-12));
            EXPECT_LE(v, doc.maxVelocity * (1 + 1e-12));
        }
    }
    EXPECT_GT(covered, 100u);
}
