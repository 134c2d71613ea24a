// The ODT report written from pictures on disk and read back with bsdtar and
// xmllint.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "common/field_survey.h"
#include "export/odt_report.h"
#include "reports/report_fixtures.h"

using namespace report_fixtures;

namespace {

// Tables are matched by local name and namespace URI, so the XPath needs no prefix bound to the
// ODF table namespace.
const std::string kTable = "//*[local-name()='table'][namespace-uri()='urn:oasis:names:tc:opendocument:xmlns:table:1.0']";

// The column count is the number of cells in a table's first row.
std::string columnsOfTable(const std::string& odt, int table)
{
    return odtXpath(odt, "count((" + kTable + ")[" + std::to_string(table) +
                             "]/*[local-name()='table-row'][1]/*[local-name()='table-cell'])");
}

std::string rowsOfTable(const std::string& odt, int table)
{
    return odtXpath(odt, "count((" + kTable + ")[" + std::to_string(table) + "]/*[local-name()='table-row'])");
}

std::string cellText(const std::string& odt, int table, int row, int column)
{
    return odtXpath(odt, "normalize-space((" + kTable + ")[" + std::to_string(table) + "]/*[local-name()='table-row'][" +
                             std::to_string(row) + "]/*[local-name()='table-cell'][" + std::to_string(column) + "])");
}

// Reads a width or height attribute of the frame-th frame and parses the number before "pt"; if
// there is no "pt", the whole text is parsed.
double frameSide(const std::string& odt, int frame, const char* side)
{
    const std::string text = odtXpath(odt, "string((//*[local-name()='frame'])[" + std::to_string(frame) +
                                               "]/@*[local-name()='" + side + "'])");
    return std::stod(text.substr(0, text.find("pt")));
}

// Tests run in parallel: each one names its own pictures by `prefix`.
ReportPictures somePictures(const std::string& prefix)
{
    // Five pictures in all: the chart and two traces at 900 by 660, and two profiles 4096 wide,
    // which the report test below expects as five entries and five frames.
    ReportPictures pictures;
    pictures.travelTimes = picture(prefix + "chart.png", 900, 660);
    pictures.traces = {picture(prefix + "trace0.png", 900, 660), picture(prefix + "trace1.png", 900, 660, Qt::red)};
    pictures.profiles = {{kProfilePictureType, picture(prefix + "grid.png", 4096, 1200)},
                         {4, picture(prefix + "rays.png", 4096, 2000)}};
    return pictures;
}

TEST(OdtReport, PicturesInTheirProportionsAndTheTables)
{
    TomoDocument doc = survey(9, 1, 6);
    const std::string path = export_fixtures::freshPath("report.odt");
    std::string error;
    ASSERT_EQ(writeOdtReport(path, doc, somePictures("odt_proportions_"), error), ReportStatus::Written) << error;

    int status = 0;
    const std::string entries = run("bsdtar -tf " + quoted(path), status);
    EXPECT_EQ(status, 0);
    // An rfind from position 0 tests for a prefix: "mimetype" must be the archive's first entry.
    EXPECT_EQ(entries.rfind("mimetype\n", 0), 0u) << entries;  // first, as ODF asks
    EXPECT_NE(entries.find("content.xml\n"), std::string::npos);
    std::size_t pictureEntries = 0;
    // Each search starts one past the last hit, so every "Pictures/" entry is counted once.
    for (std::size_t at = entries.find("Pictures/"); at != std::string::npos; at = entries.find("Pictures/", at + 1))
        ++pictureEntries;
    EXPECT_EQ(pictureEntries, 5u) << entries;
    // With --noout, xmllint writes nothing to the captured output for well-formed XML.
    EXPECT_EQ(run("bsdtar -xOf " + quoted(path) + " content.xml | xmllint --noout -", status), "");

    // Height over width of each frame's picture, in the order chart, two traces, grid and rays;
    // for example 660 / 900 is about 0.733.
    const double proportions[] = {660.0 / 900, 660.0 / 900, 660.0 / 900, 1200.0 / 4096, 2000.0 / 4096};
    EXPECT_EQ(odtXpath(path, "count(//*[local-name()='frame'])"), "5");
    for (int frame = 1; frame <= 5; ++frame) {
        // Every frame has the same width, kOdtPictureWidth times 0.75 in points, and its height
        // follows the picture's proportion within 1e-3.
        EXPECT_DOUBLE_EQ(frameSide(path, frame, "width"), kOdtPictureWidth * 0.75) << frame;
        EXPECT_NEAR(frameSide(path, frame, "height") / frameSide(path, frame, "width"), proportions[frame - 1], 1e-3)
            << frame;
    }

    // Shot table and two travel-time tables; no georeference.
    EXPECT_EQ(odtXpath(path, "count(" + kTable + ")"), "3");
    EXPECT_EQ(cellText(path, 1, 1, 1), "Shot:");
    EXPECT_EQ(cellText(path, 1, 2, 1), "shot0.sg2");
    EXPECT_EQ(columnsOfTable(path, 2), "8");
    EXPECT_EQ(columnsOfTable(path, 3), "7");
    // Without a georeference, no cell reads "Geophones:".
    EXPECT_EQ(odtXpath(path, "count(//*[local-name()='table-cell'][normalize-space(.)='Geophones:'])"), "0");

    export_fixtures::georeference(doc, 512345.678, 5012345.674, 512400.0, 5012399.999, 32633);
    // Shot 4 loses its trace file; it sits in row 6 of the shot table (row 1 is the heading), with
    // an empty name, -1 in column 2 and its position 99 in column 3.
    doc.ttArray[4].traceSetID = -1;
    // Writing again over the same path, now with no pictures: no frames, and a fourth table for
    // the geophones.
    ASSERT_EQ(writeOdtReport(path, doc, {}, error), ReportStatus::Written) << error;
    EXPECT_EQ(odtXpath(path, "count(" + kTable + ")"), "4");
    EXPECT_EQ(odtXpath(path, "count(//*[local-name()='frame'])"), "0");
    EXPECT_EQ(cellText(path, 2, 1, 1), "Geophones:");
    // 5012345.674 is written with two decimals, as 5012345.67.
    EXPECT_EQ(cellText(path, 2, 2, 3), "5012345.67");
    // The shot without trace file keeps its position.
    EXPECT_EQ(cellText(path, 1, 6, 1), "");
    EXPECT_EQ(cellText(path, 1, 6, 2), "-1");
    EXPECT_EQ(cellText(path, 1, 6, 3), "99");
}

TEST(OdtReport, FieldSurveyTables)
{
    // Fails rather than skips when the field data is absent.
    if (!field_survey::available())
        FAIL() << "field data missing";
    TomoDocument doc;
    ASSERT_TRUE(field_survey::loadShots(doc, {"101", "102", "103", "104", "105", "106", "107", "108", "109"}));
    ASSERT_TRUE(field_survey::loadHandPicks(doc, 0, field_survey::folder() + "101.txt"));
    const std::string path = export_fixtures::freshPath("field.odt");
    std::string error;
    ASSERT_EQ(writeOdtReport(path, doc, {}, error), ReportStatus::Written) << error;

    EXPECT_EQ(odtXpath(path, "count(" + kTable + ")"), "3");
    // A heading row plus one row per shot for the nine shots; the travel-time tables' 25 rows put
    // receiver j in row j + 2.
    EXPECT_EQ(rowsOfTable(path, 1), "10");
    EXPECT_EQ(columnsOfTable(path, 2), "8");
    EXPECT_EQ(columnsOfTable(path, 3), "7");
    EXPECT_EQ(rowsOfTable(path, 2), "25");
    EXPECT_EQ(rowsOfTable(path, 3), "25");
    EXPECT_EQ(cellText(path, 2, 1, 4), "101.dat Observed TravelTime / Compuded TravelTime");
    // A hand pick of shot 101 in the cell of its receiver.
    const TravelTimeRecord& shot = doc.ttArray[0];
    // Only the first receiver with a positive pick is checked, against both times formatted with
    // six significant digits; if no pick is positive, nothing is checked.
    for (std::size_t j = 0; j < shot.ttMisurati.size(); ++j) {
        if (shot.ttMisurati[j] <= 0.0)
            continue;
        const std::string expected = (QString::number(shot.ttMisurati[j], 'g', 6) + " / " +
                                      QString::number(shot.ttCalcolati.at(j), 'g', 6))
                                         .toStdString();
        EXPECT_EQ(cellText(path, 2, int(j) + 2, 4), expected) << j;
        break;
    }
}

TEST(OdtReport, CancelFailureAndUnreadablePictureLeaveNoFile)
{
    const TomoDocument doc = survey(3, 1, 4);
    const ReportPictures pictures = somePictures("odt_cancel_");
    const std::string path = export_fixtures::freshPath("cancelled.odt");
    std::string error;
    // The progress callback returns false on its stopAt-th call, because ++calls < stopAt fails
    // when calls reaches stopAt; with stopAt 1 the very first step cancels, and each of the seven
    // reported steps must leave no file behind.
    for (int stopAt = 1; stopAt <= 7; ++stopAt) {
        int calls = 0;
        int total = 0;
        const auto progress = [&](int, int steps) {
            total = steps;
            return ++calls < stopAt;
        };
        EXPECT_EQ(writeOdtReport(path, doc, pictures, error, progress), ReportStatus::Cancelled) << stopAt;
        EXPECT_EQ(total, 7);
        EXPECT_FALSE(std::filesystem::exists(path)) << stopAt;
    }

    // The folder does not exist, so writing fails and the error names the path.
    const std::string unwritable = export_fixtures::scratchPath("no such folder/report.odt");
    EXPECT_EQ(writeOdtReport(unwritable, doc, pictures, error), ReportStatus::Failed);
    EXPECT_NE(error.find("no such folder/report.odt"), std::string::npos) << error;

    ReportPictures missing = pictures;
    // A trace picture that was never written makes the report fail, naming that file, and no
    // report is left at the path.
    missing.traces.push_back(export_fixtures::scratchPath("never-written.png"));
    error.clear();
    EXPECT_EQ(writeOdtReport(path, doc, missing, error), ReportStatus::Failed);
    EXPECT_NE(error.find("never-written.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
