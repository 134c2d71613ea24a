// "palettes.xml": the user's palettes survive writer and reader bit for bit,
// the built-in ones are written but not taken back, and palettes that could
// not be drawn are refused with their key.
#include <gtest/gtest.h>

#include "project/archive/palettes_xml.h"
#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace projecttest;

namespace {

// Builds an editable palette with the given range and three stops. Components such as 0.1/3 and
// 1/7 have no short decimal form, so a round trip that loses a bit shows up.
ColorPalette userPalette(const std::string& name, double min, double max)
{
    ColorPalette palette;
    palette.setName(name);
    palette.is_editable = true;
    palette.min_db = min;
    palette.max_db = max;
    palette.color_gradient = {{0.0, 0.1 / 3.0, 1.0, 0.0}, {1.0 / 7.0, 0.5, 0.25, 1.0 / 3.0}, {1.0, 1.0, 2.0 / 3.0, 1.0}};
    return palette;
}

// Compares bit patterns rather than values, so a NaN equals the same NaN and -0 differs from 0.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Name, editable flag, range and every stop must match bit for bit. The size check is an ASSERT,
// so the loop never indexes past the shorter gradient.
void expectSamePalette(const ColorPalette& a, const ColorPalette& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.is_editable, b.is_editable);
    EXPECT_TRUE(sameBits(a.min_db, b.min_db) && sameBits(a.max_db, b.max_db)) << a.name;
    ASSERT_EQ(a.color_gradient.size(), b.color_gradient.size()) << a.name;
    for (std::size_t i = 0; i < a.color_gradient.size(); ++i) {
        const GradientColorPoint &x = a.color_gradient[i], &y = b.color_gradient[i];
        EXPECT_TRUE(sameBits(x.mr, y.mr) && sameBits(x.mg, y.mg) && sameBits(x.mb, y.mb) && sameBits(x.mval, y.mval))
            << a.name << " stop " << i;
    }
}

// The small survey saved with the given palette list.
std::string saveWithPalettes(const std::string& folder, const PaletteList& list)
{
    const TomoDocument doc = smallSurvey(folder);
    // The unit holds the list by pointer, so the list must outlive the save.
    PaletteMemberUnit unit(&list);
    ProjectWriter writer;
    const std::string path = folder + "palettes.morvl";
    // The unit list ends with a null pointer. A failed save prints the writer's text but still
    // returns the path.
    EXPECT_EQ(writer.save(path, doc, {&unit, nullptr}), 0) << writer.errorText;
    return path;
}

struct PaletteLoad {
    int status = -1;
    std::string reason;
    std::vector<ColorPalette> palettes;
};

PaletteLoad loadPalettes(const std::string& archive, const std::string& work)
{
    ProjectContent content;
    // Built without a list, the unit collects what it reads into read_palettes.
    PaletteMemberUnit unit;
    projectReader reader;
    PaletteLoad loaded;
    loaded.status = reader.load(archive, work, content, {&unit, nullptr});
    loaded.reason = reader.errorText;
    loaded.palettes = unit.read_palettes;
    return loaded;
}

}  // namespace

TEST(PaletteMember, UserPalettesComeBackAndBuiltInOnesAreNotTaken)
{
    const std::string folder = scratchFolder("palettes_roundtrip");
    PaletteList list;
    // The test later reads the user palettes at indexes 9 and 10, and the member counts 11
    // palettes, so the built-in list is expected to hold nine.
    list.palettes = builtInPalettes();
    // The name has surrounding spaces, a non-ASCII letter and XML special characters, so it tests
    // escaping. The range values carry seventeen significant digits.
    list.palettes.push_back(userPalette(" Línea <&> 'mine' ", 312.34567890123456, 2987.6543210987654));
    list.palettes.push_back(userPalette("second", 0.1 / 3.0, 1e300));
    // curr_palette 10 selects the second user palette.
    list.curr_palette = 10;
    const std::string archive = saveWithPalettes(folder, list);

    const PaletteLoad loaded = loadPalettes(archive, folder);
    ASSERT_EQ(loaded.status, 0) << loaded.reason;
    // Only the two user palettes come back, in their written order.
    ASSERT_EQ(loaded.palettes.size(), 2u);
    expectSamePalette(list.palettes[9], loaded.palettes[0]);
    expectSamePalette(list.palettes[10], loaded.palettes[1]);

    // The member is XML that other tools read, holding all eleven palettes.
    std::string output;
    // Drops the trailing newlines that xmllint prints after its result.
    const auto trimmed = [&output] { return output.substr(0, output.find_last_not_of('\n') + 1); };
    // bsdtar streams the member to standard output and xmllint checks that it is well-formed.
    // Because run merges error output, any message appears in the failure text.
    EXPECT_EQ(run("bsdtar -xOf '" + archive + "' palettes.xml | xmllint --noout -", &output), 0) << output;
    EXPECT_EQ(run("bsdtar -xOf '" + archive + "' palettes.xml | xmllint --xpath 'string(/cereal/n_palettes)' -",
                  &output),
              0);
    EXPECT_EQ(trimmed(), "11");
    EXPECT_EQ(run("bsdtar -xOf '" + archive +
                      "' palettes.xml | xmllint --xpath 'count(/cereal/palettes/*)' -",
                  &output),
              0);
    EXPECT_EQ(trimmed(), "11");
}

TEST(PaletteMember, PalettesThatCannotBeUsedAreRefusedWithTheirKey)
{
    const std::string folder = scratchFolder("palettes_refused");
    PaletteList list;
    // With one built-in and one user palette, value0 is the built-in palette, value1 is the user
    // one, and n_palettes reads 2.
    list.palettes = {builtInPalettes().front(), userPalette("user", 10.0, 20.0)};
    list.curr_palette = 0;
    const std::vector<TestEntry> good = readTestArchive(saveWithPalettes(folder, list));
    const std::string member = entryContent(good, "palettes.xml");
    // Returns the member with the chosen occurrence of from, counted from 0, replaced by to. A
    // pattern that is not found fails the test and leaves the text unchanged.
    const auto changed = [&](const std::string& from, const std::string& to, std::size_t occurrence = 0) {
        std::string text = member;
        std::size_t at = text.find(from);
        while (occurrence-- > 0 && at != std::string::npos)
            at = text.find(from, at + 1);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    // The user palette's minimum; the cases assume the writer prints 10 in a min_db element in
    // exactly this form.
    const std::string userMin = "<min_db>10</min_db>";
    struct Case {
        const char* name;
        std::string member;
        const char* reason;  // empty: the project opens
    } cases[] = {
        {"no palette count", changed("<n_palettes>2</n_palettes>", ""), "palettes.xml: key 'n_palettes'"},
        {"user range reversed", changed(userMin, "<min_db>30</min_db>"), "palettes.xml: key 'palettes/value1'"},
        {"user range not a number", changed(userMin, "<min_db>nan</min_db>"), "palettes.xml: key 'palettes/value1'"},
        {"built-in stop out of 0..1, not taken", changed("<mr>1</mr>", "<mr>7</mr>", 0), ""},
        {"a stop without its position", changed("<mval>0</mval>", ""), "palettes.xml: key 'palettes/value"},
    };
    // Each case starts again from the good entries, swaps in its member, and overwrites the same
    // archive path.
    for (const Case& c : cases) {
        std::vector<TestEntry> entries = good;
        replaceEntry(entries, "palettes.xml", c.member);
        const std::string archive = folder + "changed.morvl";
        ASSERT_TRUE(writeTestArchive(archive, entries)) << c.name;
        const PaletteLoad loaded = loadPalettes(archive, folder);
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(loaded.status, 0) << c.name << ": " << loaded.reason;
        } else {
            // A refusal returns ProjectFailed with a reason that names the member and key. The
            // last case matches only the key prefix, since the test does not fix which value index
            // fails.
            EXPECT_EQ(loaded.status, ProjectFailed) << c.name;
            EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << c.name << ": " << loaded.reason;
        }
    }
}
