// Palette files: the XML form written by the palette, checked with xmllint,
// and read back.
#include <gtest/gtest.h>

#include "common/italian_locale.h"
#include "views/palettes/palette_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Paths lie under the test temporary folder. mkpath creates the palette_files subfolder on first
// use and also succeeds when it already exists.
QString scratch(const QString& name)
{
    const QString folder = QString(MORVELIAN_TEST_TMP) + "/palette_files";
    QDir().mkpath(folder);
    return folder + "/" + name;
}

// xmllint's output for an XPath expression; fails the test when xmllint refuses the file.
std::string xpath(const QString& path, const QString& expression)
{
    QProcess xmllint;
    xmllint.start("xmllint", {"--xpath", expression, path});
    xmllint.waitForFinished();
    EXPECT_EQ(xmllint.exitCode(), 0) << expression.toStdString() << ": " << xmllint.readAllStandardError().toStdString();
    // trimmed drops xmllint's trailing newline, so results compare directly with plain strings
    // such as "3".
    return xmllint.readAllStandardOutput().trimmed().toStdString();
}

bool xmllintAccepts(const QString& path)
{
    QProcess xmllint;
    xmllint.start("xmllint", {"--noout", path});
    xmllint.waitForFinished();
    // Both the exit status and the exit code are checked, so a crash of xmllint counts as a
    // refusal.
    return xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0;
}

std::string fileText(const QString& path)
{
    QFile file(path);
    // The open result is not checked, so a missing file yields an empty string and the callers'
    // find expectations then fail.
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

void writeText(const QString& path, const std::string& text)
{
    QFile file(path);
    // Truncate makes a write over an existing scratch file replace all of its old text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), qint64(text.size()));
}

ColorPalette paletteWith(std::vector<double> positions, const std::string& name = "Test")
{
    ColorPalette palette;
    palette.setName(name);
    palette.is_editable = true;
    palette.min_db = 300.0;
    palette.max_db = 2500.0;
    for (std::size_t i = 0; i < positions.size(); ++i)
        palette.color_gradient.push_back({0.1 * double(i), 0.5, 1.0 - 0.1 * double(i), positions[i]});
    return palette;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PaletteFile, WrittenFormAsXmllintReadsIt)
{
    // The palette-level n_colors keeps the stored count, while the gradient's n_colors and the
    // color children count the stops actually written. For example, four stored stops with two at
    // 0.5 give "4", "3" and "3".
    const struct {
        const char* name;
        ColorPalette palette;
        std::string paletteCount, gradientCount, stopCount;
        std::string positions;  // mval of the stops as written, blank-separated
    } cases[] = {
        {"equal positions keep the first", paletteWith({0, 0.5, 0.5, 1}), "4", "3", "3", "0 0.5 1"},
        {"stored out of order", paletteWith({1, 0, 0.5}), "3", "3", "3", "0 0.5 1"},
        {"no stops", paletteWith({}), "0", "0", "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Spaces become underscores so the case name can serve as a file name. The first case's
        // file is read again after the loop.
        const QString path = scratch(QString(c.name).replace(' ', '_') + ".xml");
        ASSERT_EQ(writePaletteFile(path, c.palette), PaletteFileStatus::Done);
        EXPECT_TRUE(xmllintAccepts(path));
        EXPECT_EQ(xpath(path, "string(/cereal/n_colors)"), c.paletteCount);
        EXPECT_EQ(xpath(path, "string(/cereal/color_gradient/n_colors)"), c.gradientCount);
        EXPECT_EQ(xpath(path, "count(/cereal/color_gradient/color/*)"), c.stopCount);
        EXPECT_EQ(xpath(path, "string(/cereal/color_gradient/color/@size)"), "dynamic");
        std::string positions;
        // Written stops are named value0, value1 and so on, so the positions string is built one
        // stop at a time. With no stops the loop does not run and the string stays empty.
        for (int i = 0; i < std::stoi(c.stopCount); ++i)
            positions += (i ? " " : "") + xpath(path, QString("string(/cereal/color_gradient/color/value%1/mval)").arg(i));
        EXPECT_EQ(positions, c.positions);
        // The order of the keys is the form's own.
        EXPECT_EQ(xpath(path, "name(/cereal/*[1])") + xpath(path, "name(/cereal/*[6])"), "namecolor_gradient");

        ColorPalette read;
        ASSERT_EQ(readPaletteFile(path, read), PaletteFileStatus::Done);
        // The read count matches the written count, not the stored one, and the positions read
        // back are strictly rising.
        ASSERT_EQ(read.color_gradient.size(), std::size_t(std::stoi(c.stopCount)));
        for (std::size_t i = 1; i < read.color_gradient.size(); ++i)
            EXPECT_LT(read.color_gradient[i - 1].mval, read.color_gradient[i].mval);
    }
    // Of the two stops at 0.5 the first in stored order is the one written.
    ColorPalette read;
    // The first case stored two stops at 0.5 with red 0.1 (index 1) and red 0.2 (index 2). Red 0.1
    // here shows that the earlier one was kept.
    readPaletteFile(scratch("equal_positions_keep_the_first.xml"), read);
    ASSERT_EQ(read.color_gradient.size(), 3u);
    EXPECT_DOUBLE_EQ(read.color_gradient[1].mr, 0.1);
}

TEST(PaletteFile, EmptyStopListKeepsItsSizeAttribute)
{
    const QString path = scratch("empty.xml");
    ASSERT_EQ(writePaletteFile(path, paletteWith({})), PaletteFileStatus::Done);
    // This is a literal text check: an empty list must appear as a self-closing element that still
    // carries size="dynamic".
    EXPECT_NE(fileText(path).find("<color size=\"dynamic\"/>"), std::string::npos) << fileText(path);
    // The target starts with two stops, so an empty result shows that the read replaced them
    // rather than leaving them in place.
    ColorPalette read = paletteWith({0, 1});
    ASSERT_EQ(readPaletteFile(path, read), PaletteFileStatus::Done);
    EXPECT_TRUE(read.color_gradient.empty());
}

TEST(PaletteFile, SaveThenLoadGivesBackEveryFieldBitwise)
{
    // The name has leading blanks and characters that XML must escape. The third position differs
    // from 0.7 only in its last bits, so it needs every significant digit to survive.
    ColorPalette palette = paletteWith({0.0, 1.0 / 3.0, 0.70000000000000007, 1.0}, "  Leading & <odd> \"name\"");
    palette.color_gradient[1].mr = 0.1 + 0.2;
    // 5e-324 is the smallest subnormal double and the maximum below is the largest finite double,
    // both extremes for text conversion.
    palette.color_gradient[2].mb = 5e-324;
    palette.min_db = -1.0 / 3.0;
    palette.max_db = 1.7976931348623157e308;
    const QString path = scratch("round_trip.xml");
    ASSERT_EQ(writePaletteFile(path, palette), PaletteFileStatus::Done);
    EXPECT_TRUE(xmllintAccepts(path));
    // The preserve attribute is what keeps the name's leading blanks through an XML reader.
    EXPECT_NE(fileText(path).find("<name xml:space=\"preserve\">"), std::string::npos);

    ColorPalette read;
    ASSERT_EQ(readPaletteFile(path, read), PaletteFileStatus::Done);
    EXPECT_EQ(read.name, palette.name);
    EXPECT_EQ(read.is_editable, true);
    // Ranges are compared bit for bit, so -1/3 must come back with its exact last bit.
    EXPECT_TRUE(sameBits(read.min_db, palette.min_db));
    EXPECT_TRUE(sameBits(read.max_db, palette.max_db));
    ASSERT_EQ(read.color_gradient.size(), palette.color_gradient.size());
    for (std::size_t i = 0; i < read.color_gradient.size(); ++i) {
        const GradientColorPoint &a = read.color_gradient[i], &b = palette.color_gradient[i];
        EXPECT_TRUE(sameBits(a.mr, b.mr) && sameBits(a.mg, b.mg) && sameBits(a.mb, b.mb) && sameBits(a.mval, b.mval))
            << i;
    }
}

class PaletteFileItalian : public ItalianLocale {};

TEST_F(PaletteFileItalian, NumbersWithPointsAndSeventeenDigits)
{
    ColorPalette palette = builtInPalettes()[0];  // "RGB", preset 4
    palette.min_db = 12.5;
    const QString path = scratch("rgb_italian.xml");
    ASSERT_EQ(writePaletteFile(path, palette), PaletteFileStatus::Done);
    // The single-precision 0.2 stored in the preset is written with seventeen significant digits
    // and a decimal point, under the fixture's locale.
    EXPECT_EQ(xpath(path, "string(/cereal/color_gradient/color/value1/mval)"), "0.20000000298023224");
    EXPECT_EQ(xpath(path, "string(/cereal/min_db)"), "12.5");
    // 99.99 needs seventeen digits to read back as exactly 99.99, as checked below.
    EXPECT_EQ(xpath(path, "string(/cereal/max_db)"), "99.989999999999995");
    EXPECT_EQ(xpath(path, "string(/cereal/is_editable)"), "false");
    ColorPalette read;
    ASSERT_EQ(readPaletteFile(path, read), PaletteFileStatus::Done);
    EXPECT_EQ(read.color_gradient[1].mval, 0.20000000298023224);
    EXPECT_EQ(read.max_db, 99.99);
}

// A hand-written file with every key up to color_gradient, but with no color element inside the
// gradient.
const char* const kWithoutColour =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n\t<name>Half</name>\n\t<n_colors>2</n_colors>\n"
    "\t<is_editable>true</is_editable>\n\t<min_db>10</min_db>\n\t<max_db>20</max_db>\n"
    "\t<color_gradient>\n\t\t<n_colors>2</n_colors>\n\t</color_gradient>\n</cereal>\n";

TEST(PaletteFile, MissingColourListFailsAfterTheKeysBeforeIt)
{
    const QString path = scratch("without_colour.xml");
    writeText(path, kWithoutColour);
    ColorPalette palette = paletteWith({0, 1}, "Old");
    // The read fails at the missing list but keeps the keys it had already read. Name, editability
    // and range change, while the old two stops remain.
    EXPECT_EQ(readPaletteFile(path, palette), PaletteFileStatus::Failed);
    EXPECT_EQ(palette.name, "Half");
    EXPECT_TRUE(palette.is_editable);
    EXPECT_EQ(palette.min_db, 10.0);
    EXPECT_EQ(palette.max_db, 20.0);
    ASSERT_EQ(palette.color_gradient.size(), 2u);
    EXPECT_EQ(palette.color_gradient[1].mval, 1.0);
}

TEST(PaletteFile, BadFilesAreRefusedWithTheirStatus)
{
    // A valid file text is built from a written two-stop palette, and each bad case below alters
    // or cuts it.
    const std::string good = fileText([] {
        const QString path = scratch("good.xml");
        writePaletteFile(path, paletteWith({0, 1}));
        return path;
    }());
    // The edits replace exactly the matched characters. Eleven characters of "<min_db>300" become
    // "<min_db>3,5", and "<is_editable>" becomes "<editable>" while its closing tag stays
    // unchanged.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not xml", "palette: red to blue\n"},
        {"empty", ""},
        {"another root", "<?xml version=\"1.0\"?><palette><name>x</name></palette>"},
        {"a number that is none", std::string(good).replace(good.find("<min_db>300"), 11, "<min_db>3,5")},
        {"a key missing", std::string(good).replace(good.find("<is_editable>"), 13, "<editable>")},
    };
    for (const auto& c : cases) {
        const QString path = scratch(QString(c.name).replace(' ', '_') + ".xml");
        writeText(path, c.text);
        ColorPalette palette;
        EXPECT_EQ(readPaletteFile(path, palette), PaletteFileStatus::Failed) << c.name;
    }
    ColorPalette palette;
    // A missing file and a missing folder report CannotOpen rather than Failed, for reading and
    // for writing alike.
    EXPECT_EQ(readPaletteFile(scratch("does_not_exist.xml"), palette), PaletteFileStatus::CannotOpen);
    EXPECT_EQ(writePaletteFile(scratch("no_such_folder/p.xml"), palette), PaletteFileStatus::CannotOpen);
}

TEST(PaletteFile, UsablePalettes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each variant starts from the usable three-stop palette and changes one thing, so a wrong
    // result points to that one change.
    const auto with = [](auto change) {
        ColorPalette palette = paletteWith({0, 0.5, 1});
        change(palette);
        return palette;
    };
    const struct {
        const char* name;
        ColorPalette palette;
        bool usable;
    } cases[] = {
        {"three stops", paletteWith({0, 0.5, 1}), true},
        {"one stop", paletteWith({0.5}), true},
        {"equal ends", with([](ColorPalette& p) { p.max_db = p.min_db; }), true},
        {"no stops", paletteWith({}), false},
        {"reversed range", with([](ColorPalette& p) { std::swap(p.min_db, p.max_db); }), false},
        {"infinite maximum", with([inf](ColorPalette& p) { p.max_db = inf; }), false},
        {"nan minimum", with([nan](ColorPalette& p) { p.min_db = nan; }), false},
        {"nan red", with([nan](ColorPalette& p) { p.color_gradient[1].mr = nan; }), false},
        {"blue above 1", with([](ColorPalette& p) { p.color_gradient[0].mb = 2.0; }), false},
        {"negative position", with([](ColorPalette& p) { p.color_gradient[0].mval = -0.1; }), false},
    };
    // As these cases show, one stop is enough and equal ends are allowed. No stops, a reversed or
    // non-finite range, a NaN or above-1 channel, or a negative position makes a palette unusable.
    for (const auto& c : cases)
        EXPECT_EQ(isUsablePalette(c.palette), c.usable) << c.name;
}

}  // namespace
