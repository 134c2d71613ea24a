// The ".sgt" file as the program writes it, read back by the document's own
// travel-time loader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "document/sgt_writer.h"
#include "document/tomodocument.h"
#include "export_fixtures.h"

using namespace export_fixtures;

namespace {

// A shot without trace set.
TravelTimeRecord shotAt(int spread, Pos2d position, std::vector<double> picks)
{
    return shotRecord(spread, -1, position, std::move(picks));
}

// Two spreads rolling along (three receivers each, two shared); a shot at a
// receiver; the three markers that are no time.
TomoDocument twoSpreads()
{
    // Spreads 0 and 1 share the receivers at x = 5 and x = 10, and shot 1 stands on the one at x =
    // 10. The writer's point list therefore holds six points, not the nine entries of six
    // receivers and three shots.
    TomoDocument doc;
    doc.goephonesStringSet.push_back({{0.0, 100.0}, {5.0, 100.5}, {10.0, 101.0}});
    doc.goephonesStringSet.push_back({{5.0, 100.5}, {10.0, 101.0}, {15.0, 101.25}});
    doc.ttArray.push_back(shotAt(0, {-2.5, 99.5}, {0.0032, 0.0061, 0.009}));
    doc.ttArray.push_back(shotAt(1, {10.0, 101.0}, {0.004, kNeverPicked, 0.0045}));
    // Shot 2 keeps only its time at x = 5. The two markers drop out, as kNeverPicked does for shot
    // 1, which is why six measurement lines remain of nine picks.
    doc.ttArray.push_back(shotAt(0, {12.5, 101.1}, {kNoPick, 0.005, kRejectedPick}));
    return doc;
}

}  // namespace

// Points along the line, once each; one line per time, shot after shot.
TEST(SgtWriter, WritesTheLayoutTheReaderReads)
{
    std::string text, error;
    // Points are numbered from 1 in increasing x: -2.5 is 1, 0 is 2, 5 is 3, 10 is 4, 12.5 is 5
    // and 15 is 6. Shot 1 at x = 10 is therefore point 4, and its receivers at 5 and 15 are points
    // 3 and 6.
    ASSERT_TRUE(formatSgt(twoSpreads(), text, error)) << error;
    EXPECT_EQ(text,
              "6 # shot/geophone points\n#x y\n"
              "-2.5 99.5\n0 100\n5 100.5\n10 101\n12.5 101.1\n15 101.25\n"
              "6 # measurements\n#s g t\n"
              "1 2 0.0032\n1 3 0.0061\n1 4 0.009\n"
              "4 3 0.004\n4 6 0.0045\n"
              "5 3 0.005\n");
}

// Every position and time of random doubles comes back bit for bit; the
// markers come back as receivers not picked.
TEST(SgtWriter, RandomSurveyReadsBackBitForBit)
{
    // A fixed seed makes every run draw the same survey, so a failure can be repeated.
    std::mt19937 random(20240531);
    std::uniform_real_distribution<double> along(-50.0, 500.0), jitter(0.0, 1.0), up(90.0, 110.0), time(1e-4, 0.3);
    TomoDocument doc;
    // Receivers are 4 m apart with under 1 m of jitter, and spreads start 100 m apart but span
    // under 93 m. No two receivers are at one place, which the writer would refuse.
    for (int s = 0; s < 3; ++s) {
        GeophoneString spread;
        for (int g = 0; g < 24; ++g)
            spread.push_back({100.0 * s + 4.0 * g + jitter(random), up(random)});  // along the line
        doc.goephonesStringSet.push_back(spread);
    }
    for (int k = 0; k < 12; ++k) {
        std::vector<double> picks;
        for (int g = 0; g < 24; ++g)
            picks.push_back(time(random));
        // The first shot of each spread has every receiver picked.
        const double markers[] = {kNeverPicked, kNoPick, kRejectedPick};
        // Shots 3 to 11 each get one marker at receiver k + 3, that is 6 to 14, inside the 24. k %
        // 3 chooses the marker, so each kind of marker is used three times.
        if (k >= 3)
            picks[static_cast<std::size_t>(k + 3)] = markers[k % 3];
        doc.ttArray.push_back(shotAt(k % 3, {along(random), up(random)}, picks));
    }
    const std::string path = freshPath("random.sgt");
    std::string error;
    ASSERT_TRUE(writeSgtFile(path, doc, error)) << error;
    TomoDocument read;
    // The message the loader leaves in error is shown if the load fails.
    ASSERT_EQ(read.loadTravelTimes(path, error), 0) << error;

    ASSERT_EQ(read.ttArray.size(), doc.ttArray.size());
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
        const TravelTimeRecord& w = doc.ttArray[k];
        const TravelTimeRecord& r = read.ttArray[k];
        EXPECT_EQ(r.shotPos2d.x, w.shotPos2d.x);
        EXPECT_EQ(r.shotPos2d.z, w.shotPos2d.z);
        // The read shot is matched to a spread by its own index, since the loader rebuilds the
        // spreads from the file's points. at() throws on an index out of range, which gtest
        // reports as a failure.
        const GeophoneString& written = doc.goephonesStringSet[std::size_t(w.indexStesa)];
        const GeophoneString& spread = read.goephonesStringSet.at(std::size_t(r.indexStesa));
        ASSERT_EQ(spread.size(), written.size()) << k;
        for (std::size_t g = 0; g < written.size(); ++g) {
            EXPECT_EQ(spread[g].x, written[g].x);
            EXPECT_EQ(spread[g].z, written[g].z);
            // Random times are at least 1e-4 s and come back exactly. Each marker has no line in
            // the file, so it comes back as kNeverPicked.
            EXPECT_EQ(r.ttMisurati[g], w.ttMisurati[g] > 0.0 ? w.ttMisurati[g] : kNeverPicked) << k << " " << g;
        }
    }
    EXPECT_EQ(read.goephonesStringSet.size(), 3u);
}

// A pick is a sample count times the interval: the last bits of the product
// are noise, dropped (0.0254375, not 0.025437500000000002). The file read
// back writes the same file again.
TEST(SgtWriter, PicksAtSamplesAreWrittenWithoutBinaryNoise)
{
    const double interval = 0.0000625;
    // 407 times 0.0000625 s is a double just off 0.0254375, so the input really carries the noise
    // the writer must drop.
    ASSERT_NE(407 * interval, 0.0254375);  // the noise this is about
    TomoDocument doc;
    doc.goephonesStringSet.push_back({{0.0, 100.0}, {2.0, 100.0}});
    doc.ttArray.push_back(shotAt(0, {-1.0, 100.0}, {407 * interval, 72 * interval}));
    std::string text, error;
    ASSERT_TRUE(formatSgt(doc, text, error)) << error;
    // The shot at x = -1 is point 1, and the receivers at 0 and 2 are points 2 and 3. 72 samples
    // give 0.0045 s.
    EXPECT_NE(text.find("\n1 2 0.0254375\n1 3 0.0045\n"), std::string::npos) << text;

    const std::string path = freshPath("samples.sgt");
    writeText(path, text);
    TomoDocument read;
    ASSERT_EQ(read.loadTravelTimes(path), 0);
    ASSERT_EQ(read.ttArray.size(), 1u);
    EXPECT_EQ(read.ttArray[0].ttMisurati, (std::vector<double>{0.0254375, 0.0045}));
    std::string again;
    ASSERT_TRUE(formatSgt(read, again, error)) << error;
    // The loader turns 0.0254375 into the double nearest to it, so writing the read survey must
    // give the very same text.
    EXPECT_EQ(again, text);
}

TEST(SgtWriter, SurveysTheFileCannotHoldAreRefused)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case is twoSpreads with one change applied, so each refusal comes from that change
    // alone.
    const auto changed = [](auto change) {
        TomoDocument doc = twoSpreads();
        change(doc);
        return doc;
    };
    const struct {
        const char* what;
        TomoDocument doc;
        const char* error;
    } cases[] = {
        {"no shot", TomoDocument(), "The survey has no picked time: there is nothing to write into a .sgt file."},
        {"markers only", changed([](TomoDocument& d) {
             for (TravelTimeRecord& shot : d.ttArray)
                 shot.ttMisurati.assign(shot.ttMisurati.size(), kNoPick);
         }),
         "The survey has no picked time: there is nothing to write into a .sgt file."},
        {"no spread", changed([](TomoDocument& d) { d.ttArray[1].indexStesa = 2; }),
         "Shot 1 belongs to no spread: its picks have no receivers to write."},
        {"pick count", changed([](TomoDocument& d) { d.ttArray[2].ttMisurati.pop_back(); }),
         "Shot 2 has not one pick per receiver of its spread: its picks cannot be given their receivers."},
        {"NaN position", changed([](TomoDocument& d) { d.goephonesStringSet[1][2].z = nan; }),
         "The survey holds a position or a pick that is not a number: the .sgt file could not be read back."},
        {"NaN pick", changed([](TomoDocument& d) { d.ttArray[0].ttMisurati[1] = nan; }),
         "The survey holds a position or a pick that is not a number: the .sgt file could not be read back."},
        {"two shots at one place", changed([](TomoDocument& d) { d.ttArray[2].shotPos2d = {-2.5, 99.5}; }),
         "Shots 0 and 2 lie at the same place and both have a time at the receiver at x = 5 m: a .sgt file holds "
         "one time per source and receiver."},
        {"two receivers at one place", changed([](TomoDocument& d) { d.goephonesStringSet[0][2] = {5.0, 100.5}; }),
         "Shot 0 has times at two receivers at x = 5 m: a .sgt file holds one time per source and receiver."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = freshPath("refused.sgt");
        std::string error;
        EXPECT_FALSE(writeSgtFile(path, c.doc, error));
        EXPECT_EQ(error, c.error);
        // A refused survey must leave no file at the path.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}
