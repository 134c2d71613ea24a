// The velocity text files, checked by numpy against the model they describe.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "common/field_survey.h"
#include "export/data/velocity_text.h"
#include "export_fixtures.h"

using namespace export_fixtures;

namespace {

// Cell (row, column) of the 4 x 6 model below: undrawn cells, a drawn cell
// above an undrawn one, and a zero slowness.
TomoDocument mixedModel(double firstX = 0.0)
{
    // Take cell index = row * 6 + column, which the comment on cell 10 fits. Then cell 14 (row 2,
    // column 2) is undrawn below the drawn cell 8, and cell 10 (row 1, column 4) has cells 4 and
    // 16 drawn around it.
    TomoDocument doc = flatLine(4, 6, 2.0, 100.0, firstX);
    std::vector<GridCell>& cells = doc.grid->cells;
    for (int k : {11, 12, 14, 18, 22, 23})
        cells[std::size_t(k)].to_be_draw = false;
    cells[10].slowness = 0.0;  // drawn, with drawn cells above and below
    // Attenuation both computed and switched on, with a signal frequency of 38.5, is the base each
    // case changes.
    doc.has_tomographic_attenuation = true;
    doc.attenuation_enabled = true;
    doc.Q_freq = 38.5;
    return doc;
}

// Writes the model in the form check_velocity_text.py reads: grid size, receiver x values,
// georeference and attenuation switches. Then comes one line per cell with its drawn flag,
// slowness and attenuation coefficient.
std::string describe(const TomoDocument& doc)
{
    const TomoGrid& g = *doc.grid;
    std::ostringstream out;
    out << "grid " << g.righe << ' ' << g.col << ' ' << formatDouble(g.aLato) << " 100 " << formatDouble(doc.xOffset)
        << "\nreceivers";
    for (const GeophoneString& spread : doc.goephonesStringSet)
        for (const Pos2d& r : spread)
            out << ' ' << formatDouble(r.x);
    const GeoCoord& geo = doc.geoCoord;
    // The georeference counts only when the flag is set and the CRS code is positive. Otherwise
    // its four coordinates are written as 0.
    const bool georef = doc.geoCoord_isSet && geo.CRS > 0;
    out << "\ngeoref " << georef;
    for (double v : {geo.mEastFstGeoph, geo.mNorthFstGeoph, geo.mEastLstGeoph, geo.mNorthLstGeoph})
        out << ' ' << (georef ? formatDouble(v) : "0");
    out << "\nattenuation " << doc.has_tomographic_attenuation << ' '
        << (doc.has_tomographic_attenuation && doc.attenuation_enabled) << ' ' << formatDouble(doc.Q_freq) << '\n';
    for (const GridCell& cell : g.cells)
        out << "cell " << cell.to_be_draw << ' ' << formatDouble(cell.slowness) << ' '
            << formatDouble(cell.attenuationCoef) << '\n';
    return out.str();
}

struct Files {
    std::string first, second, third;
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. A failing writer is reported and the three paths are still returned.
Files writeAll(const TomoDocument& doc, const std::string& stem)
{
    Files files{freshPath(stem + "_1.txt"), freshPath(stem + "_2.txt"), freshPath(stem + "_3.txt")};
    std::string error;
    EXPECT_TRUE(writeTomographicData(files.first, doc, error)) << error;
    EXPECT_TRUE(writeGriddedData(files.second, doc, error)) << error;
    EXPECT_TRUE(writeVerticalAverageProfile(files.third, doc, error)) << error;
    return files;
}

// The arguments of check_velocity_text.py for one model: its description and its three files.
std::string numpyCheckArguments(const TomoDocument& doc, const std::string& stem)
{
    // Each model adds four quoted paths in this order: its description, then its first, second and
    // third file.
    const Files files = writeAll(doc, stem);
    const std::string description = scratchPath(stem + "_model.txt");
    writeText(description, describe(doc));
    return " " + quoted(description) + " " + quoted(files.first) + " " + quoted(files.second) + " " +
           quoted(files.third);
}

}  // namespace

TEST(VelocityText, NumpyAgreesWithEveryFile)
{
    struct Case {
        const char* stem;
        void (*set)(TomoDocument&);
        // Defaulted, so cases that keep the first geophone at x = 0 can leave it out; only
        // "georeferenced_far" sets it.
        double firstX = 0.0;
    };
    const Case cases[] = {
        {"plain", [](TomoDocument&) {}},
        {"attenuation_off", [](TomoDocument& d) { d.attenuation_enabled = false; }},
        {"no_attenuation", [](TomoDocument& d) { d.has_tomographic_attenuation = false; }},
        // The signal frequency never set: Q with 50 Hz, not with -2.
        {"frequency_unset", [](TomoDocument& d) { d.Q_freq = -2.0; }},
        {"georeferenced_frequency_unset",
         [](TomoDocument& d) {
             georeference(d, 500000.0, 5000000.0, 500030.0, 5000040.0, 32633);
             d.Q_freq = -2.0;
         }},
        {"georeferenced", [](TomoDocument& d) { georeference(d, 500000.0, 5000000.0, 500030.0, 5000040.0, 32633); }},
        {"georeferenced_attenuation_off",
         [](TomoDocument& d) {
             georeference(d, 612345.25, 4987654.5, 612345.25, 4987600.0, 32632);
             d.attenuation_enabled = false;
         }},
        // The first geophone far along the line: the georeference starts there.
        {"georeferenced_far", [](TomoDocument& d) { georeference(d, 500000.0, 5e6, 500040.0, 5000030.0, 32633); },
         12000.0},
    };
    std::string arguments;  // one numpy run for all cases
    for (const Case& c : cases) {
        TomoDocument doc = mixedModel(c.firstX);
        c.set(doc);
        arguments += numpyCheckArguments(doc, c.stem);
    }
    int status = 0;
    // A non-zero status means the script found a disagreement or could not run; its output is
    // printed with the failure.
    const std::string output = runPythonCheck("check_velocity_text.py", arguments, status);
    EXPECT_EQ(status, 0) << output;
}

TEST(VelocityText, ColumnsFollowTheAttenuationSwitches)
{
    // Attenuation results with processing off: file 1 has six columns, file 2
    // five; georeferenced, file 2 four.
    TomoDocument doc = mixedModel();
    doc.attenuation_enabled = false;
    // Counts whitespace-separated words on the first line of a file, which is the number of
    // columns in its first row.
    const auto columns = [](const std::string& path) {
        std::istringstream firstLine(readText(path).substr(0, readText(path).find('\n')));
        std::size_t n = 0;
        for (std::string word; firstLine >> word;)
            ++n;
        return n;
    };
    Files files = writeAll(doc, "columns");
    EXPECT_EQ(columns(files.first), 6u);
    EXPECT_EQ(columns(files.second), 5u);
    // Georeferencing changes only the second file's column count here, from five to four.
    georeference(doc, 500000.0, 5000000.0, 500030.0, 5000040.0, 32633);
    files = writeAll(doc, "columns_geo");
    EXPECT_EQ(columns(files.second), 4u);
}

TEST(VelocityText, AHalfSetGeoreferenceCountsAsNone)
{
    // A project can hold the flag without coordinates, or without a code.
    const TomoDocument plain = mixedModel();
    // The first file of a model never georeferenced is the reference that each half-set variant
    // must match byte for byte.
    const std::string expected = readText(writeAll(plain, "reference").first);
    for (int variant = 0; variant < 2; ++variant) {
        TomoDocument doc = mixedModel();
        georeference(doc, 500000.0, 5000000.0, 500030.0, 5000040.0, 32633);
        // Variant 0 drops one coordinate and variant 1 makes the CRS code negative. describe()
        // also treats the negative code as no georeference.
        if (variant == 0)
            doc.geoCoord.mNorthLstGeoph = kUnsetDouble;
        else
            doc.geoCoord.CRS = -1;
        EXPECT_EQ(readText(writeAll(doc, "half_set").first), expected) << variant;
    }
}

TEST(VelocityText, OneRowGridGivesAnEmptyGradientFile)
{
    // One row of six cells: the second file is created but left empty, while the first still lists
    // the cells.
    const TomoDocument doc = flatLine(1, 6, 2.0);
    const Files files = writeAll(doc, "one_row");
    EXPECT_TRUE(std::filesystem::exists(files.second));
    EXPECT_EQ(readText(files.second), "");
    EXPECT_NE(readText(files.first), "");
}

TEST(VelocityText, FailuresAreReported)
{
    std::string error;
    TomoDocument noModel;
    // A document without a grid is refused, and no file is created under that name.
    EXPECT_FALSE(writeTomographicData(freshPath("no_model.txt"), noModel, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(scratchPath("no_model.txt")));

    error.clear();
    // The folder does not exist, so opening fails, and the error must name the file.
    const std::string unwritable = scratchPath("no such folder/velocity.txt");
    EXPECT_FALSE(writeVerticalAverageProfile(unwritable, mixedModel(), error));
    EXPECT_NE(error.find("velocity.txt"), std::string::npos) << error;
}

TEST(VelocityText, FieldSurveyInversionLoadsInNumpy)
{
    if (!field_survey::available())
        FAIL() << "field data missing";
    TomoDocument doc;
    ASSERT_TRUE(field_survey::loadHandPickedShots(doc));
    // The order matters: spectra and nearest traces first, then attenuation is enabled and the
    // grid rebuilt, and only then the inversion, whose attenuation result is checked next.
    doc.computeAmplitudeSpectra(15.0);
    doc.findNearestTraces();
    doc.attenuation_enabled = true;
    doc.clearGrid();
    const double length = doc.prepareGridExtent();
    // The first argument is the line length over 1.5 rounded up: a length of 70.5 gives 47.
    doc.buildGrid(int(std::ceil(length / 1.5)), 16, 1.5, 3);
    ASSERT_NE(doc.grid, nullptr);
    doc.runTomography(3, 2, true, true, 0, false, doc.relaxationFactor);
    ASSERT_TRUE(doc.has_tomographic_attenuation);
    // The number of cells to be drawn is the number of rows file 1 must hold.
    std::size_t drawn = 0;
    for (const GridCell& cell : doc.grid->cells)
        drawn += cell.to_be_draw;
    ASSERT_GT(drawn, 0u);

    const Files plain = writeAll(doc, "field");
    georeference(doc, 431000.0, 4612000.0, 431050.0, 4612048.0, 32633);
    const Files georeferenced = writeAll(doc, "field_geo");
    std::string arguments;
    for (const Files& files : {plain, georeferenced})
        arguments += " " + quoted(files.first) + " " + quoted(files.second) + " " + quoted(files.third);
    int status = 0;
    // The script prints rows and columns for each file, the plain triple first, then the
    // georeferenced one. They are read back below in that order.
    const std::string shapes = runPythonCheck("numpy_shapes.py", arguments, status);
    ASSERT_EQ(status, 0) << shapes;
    std::istringstream in(shapes);
    for (bool withGeoreference : {false, true}) {
        std::size_t rows1 = 0, cols1 = 0, rows2 = 0, cols2 = 0, rows3 = 0, cols3 = 0;
        in >> rows1 >> cols1 >> rows2 >> cols2 >> rows3 >> cols3;
        EXPECT_EQ(rows1, drawn) << shapes;
        EXPECT_EQ(cols1, 6u) << shapes;
        // With attenuation enabled the second file has seven columns, one fewer when
        // georeferenced. The third file has at least one row and at most one per grid row.
        EXPECT_EQ(cols2, withGeoreference ? 6u : 7u) << shapes;
        EXPECT_GT(rows2, 0u) << shapes;
        EXPECT_TRUE(rows3 > 0 && rows3 <= doc.grid->righe) << shapes;
        EXPECT_EQ(cols3, 5u) << shapes;
    }
}
