// On a desktop whose locale uses a decimal comma every export still writes
// "." decimals, for the C library and for C++ streams alike.
#include <gtest/gtest.h>

#include <regex>

#include "common/italian_locale.h"
#include "document/otte_writer.h"
#include "document/sgt_writer.h"
#include "export/data/kml_writer.h"
#include "export/data/velocity_text.h"
#include "export_fixtures.h"

using namespace export_fixtures;

// The exports' own test names, beside the readers' tests of the same locale.
using ItalianDesktop = ItalianLocale;

// Cells of 1.25 m at elevation 100.5, attenuation on and a Q frequency of 42.5, so fractional
// values reach every export.
TEST_F(ItalianDesktop, TextExportsWriteDecimalPoints)
{
    TomoDocument doc = flatLine(3, 4, 1.25, 100.5);
    doc.has_tomographic_attenuation = true;
    doc.attenuation_enabled = true;
    doc.Q_freq = 42.5;
    // A pick with several decimals, to be written in the travel-time exports.
    doc.ttArray[0].ttMisurati[2] = 0.01234;
    // Runs once without and once with a georeference, so any georeferenced columns are checked
    // too.
    for (bool georeferenced : {false, true}) {
        if (georeferenced)
            georeference(doc, 500000.5, 5000000.25, 500010.5, 5000020.75, 32633);
        std::string error;
        // Each path is removed first, so a file left by an earlier run cannot pass in place of a
        // failed write.
        const std::string otte = freshPath("it.otte"), sgt = freshPath("it.sgt"), first = freshPath("it_1.txt"),
                          second = freshPath("it_2.txt"), third = freshPath("it_3.txt");
        ASSERT_TRUE(writeOtteFile(otte, doc, error)) << error;
        ASSERT_TRUE(writeSgtFile(sgt, doc, error)) << error;
        ASSERT_TRUE(writeTomographicData(first, doc, error)) << error;
        ASSERT_TRUE(writeGriddedData(second, doc, error)) << error;
        ASSERT_TRUE(writeVerticalAverageProfile(third, doc, error)) << error;
        for (const std::string& path : {otte, sgt, first, second, third}) {
            const std::string text = readText(path);
            // No comma anywhere: neither the decimals nor the field separators of these exports
            // may use one.
            EXPECT_EQ(text.find(','), std::string::npos) << path << "\n" << text;
            // At least one dot shows decimals were written at all.
            EXPECT_NE(text.find('.'), std::string::npos) << path;
        }
    }
}

TEST_F(ItalianDesktop, KmlCoordinatesKeepThreeFieldsWithDecimalPoints)
{
    TomoDocument doc = flatLine(2, 3, 2.0);
    georeference(doc, 500000.5, 5000000.25, 500010.5, 5000020.75, 32633);
    std::string error;
    const std::string line = freshPath("it_line.kml"), section = freshPath("it_section.kml");
    // Non-ASCII names exercise the writer's text handling beside the locale.
    ASSERT_TRUE(writeSurveyLineKml(line, doc, {"è", "è"}, error)) << error;
    // A palette that always returns red, over velocities 300 to 500.
    ASSERT_TRUE(writeSectionKml(section, doc, {"", ""}, [](double) { return KmlColour{255, 0, 0}; }, 300.0, 500.0,
                                error))
        << error;
    // Longitude and latitude with exactly ten decimals, altitude with at least one, joined by
    // commas; a decimal comma would break the triple into extra fields.
    const std::regex point(R"(-?\d+\.\d{10},-?\d+\.\d{10},-?\d+\.\d+)");
    for (const std::string& path : {line, section}) {
        const std::string text = readText(path);
        std::size_t start = 0, points = 0;
        while ((start = text.find("<coordinates>", start)) != std::string::npos) {
            // 13 is the length of "<coordinates>".
            start += 13;
            std::istringstream block(text.substr(start, text.find("</coordinates>", start) - start));
            // Each whitespace-separated word in the element is one triple.
            for (std::string word; block >> word; ++points)
                EXPECT_TRUE(std::regex_match(word, point)) << path << ": " << word;
        }
        // At least one triple must have been checked, so an empty file cannot pass.
        EXPECT_GT(points, 0u) << path;
    }
}
