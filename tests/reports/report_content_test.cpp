// The rows of the report tables, built from small surveys.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "export/report_content.h"
#include "export/report_pictures.h"
#include "reports/report_fixtures.h"

using namespace report_fixtures;

namespace {

QStringList row(std::initializer_list<const char*> cells)
{
    QStringList list;
    for (const char* cell : cells)
        list << cell;
    return list;
}

TEST(ReportTables, ShotTableKeepsThePositionOfAShotWithoutTraceFile)
{
    TomoDocument doc = survey(3, 1, 4);
    // Shot 1 gets no trace set and shot 2 one that does not exist; both keep their row, with an
    // empty name cell.
    doc.ttArray[1].traceSetID = -1;
    doc.ttArray[2].traceSetID = 7;  // names no loaded trace set
    doc.ttArray[2].shotPos2d = {0.0000123, 123.45678};
    const ReportTable table = shotTable(doc);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0], row({"Shot:", "X", "Elevation"}));
    // The position comes from the fixture: 1000 × 0 − 1 = −1, at elevation 99.
    EXPECT_EQ(table.rows[1], row({"shot0.sg2", "-1", "99"}));
    EXPECT_EQ(table.rows[2], row({"", "-1", "99"}));
    // Six significant digits: 0.0000123 prints as "1.23e-05" and 123.45678 as "123.457".
    EXPECT_EQ(table.rows[3], row({"", "1.23e-05", "123.457"}));
}

TEST(ReportTables, GeoreferenceWithTwoDecimalsOnlyForAGeoreferencedLine)
{
    TomoDocument doc = survey(1, 1, 2);
    // A survey that is not georeferenced gives no rows at all.
    EXPECT_TRUE(georeferenceTable(doc).rows.empty());
    export_fixtures::georeference(doc, 512345.678, 5012345.674, 512400.0, 5012399.999, 32633);
    const ReportTable table = georeferenceTable(doc);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], row({"Geophones:", "Easting", "Northing"}));
    // Two decimals, rounded: 512345.678 gives "512345.68", and 5012399.999 carries over to
    // "5012400.00".
    EXPECT_EQ(table.rows[1], row({"First:", "512345.68", "5012345.67"}));
    EXPECT_EQ(table.rows[2], row({"Last:", "512400.00", "5012400.00"}));
    // The flag alone, or a code PROJ cannot have, is no georeference.
    doc.geoCoord.CRS = 0;
    // A CRS of 0 empties the table, and so does an unset mNorthLstGeoph even once the code is
    // restored.
    EXPECT_TRUE(georeferenceTable(doc).rows.empty());
    doc.geoCoord.CRS = 32633;
    doc.geoCoord.mNorthLstGeoph = kUnsetDouble;
    EXPECT_TRUE(georeferenceTable(doc).rows.empty());
}

TEST(ReportTables, TravelTimesInGroupsOfFiveWithCellsOnlyOnTheShotsSpread)
{
    TomoDocument doc = survey(12, 2, 3);  // shots 0-5 on spread 0, 6-11 on spread 1
    doc.ttArray[0].ttMisurati[1] = 0.0125;
    doc.ttArray[0].ttCalcolati[1] = 0.03;
    doc.ttArray[3].traceSetID = -1;
    // Groups of five over 12 shots hold 5, 5 and 2 shots. Each table has 3 fixed columns plus one
    // per shot, and a heading row plus 3 receivers on each of 2 spreads, giving 7 rows.
    const std::vector<ReportTable> tables = travelTimeTablesInGroups(doc, 5);
    ASSERT_EQ(tables.size(), 3u);
    const int columns[] = {8, 8, 5};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(tables[std::size_t(t)].columnCount(), columns[t]);
        EXPECT_EQ(tables[std::size_t(t)].rows.size(), 7u);
    }
    const ReportTable& first = tables[0];
    EXPECT_EQ(first.rows[0][0], "ID:geophone#");
    EXPECT_EQ(first.rows[0][2], "Elevation");
    EXPECT_EQ(first.rows[0][3], "shot0.sg2 Observed TravelTime / Compuded TravelTime");
    EXPECT_EQ(first.rows[0][6], "");  // shot 3 has no trace set
    // Receiver 1 of spread 0 has X = 2 and elevation 100.5. Under shot 1 its pick is 0.001 × 2 +
    // 0.0001 = 0.0021, with half that computed. Shot 3 loses only its heading; its cells stay.
    EXPECT_EQ(first.rows[2], row({"1:0", "2", "100.5", "0.0125 / 0.03", "0.0021 / 0.00105", "0.0031 / 0.00155",
                                  "0.0041 / 0.00205", "0.0051 / 0.00255"}));
    // Receivers of spread 1 under shots of spread 0: only the first three cells.
    EXPECT_EQ(first.rows[4], row({"0:1", "1000", "100", "", "", "", "", ""}));
    // The third table holds shots 10 and 11, both on spread 1.
    EXPECT_EQ(tables[2].rows[1], row({"0:0", "0", "100", "", ""}));
    // Receiver 2 of spread 1 has X = 1000 + 4 and elevation 101, and under shot 10 its pick is
    // 0.011 + 0.0002 = 0.0112.
    EXPECT_EQ(tables[2].rows[6], row({"2:1", "1004", "101", "0.0112 / 0.0056", "0.0122 / 0.0061"}));

    // The PDF form: all shots, "Y", the two times on two lines.
    const ReportTable all = travelTimeTable(doc, 0, doc.ttArray.size(), TravelTimeCells::TwoLines);
    // Three fixed columns plus all 12 shots; the heading holds the file name alone, and each cell
    // holds its two times split by a line break.
    EXPECT_EQ(all.columnCount(), 15);
    EXPECT_EQ(all.rows[0][2], "Y");
    EXPECT_EQ(all.rows[0][3], "shot0.sg2");
    EXPECT_EQ(all.rows[2][3], "0.0125\n0.03");
}

}  // namespace

namespace {

TEST(ReportPictures, ProfilePicturesInTheReportsOrder)
{
    // Only the types passed in come back, rearranged into one fixed order; an empty list stays
    // empty.
    EXPECT_EQ(reportProfileOrder({2, 14, 3, 5, 4, 13, 7, 8, 15, 9}),
              (std::vector<int>{5, 4, 9, 15, 7, 13, 2, 3, 8, 14}));
    EXPECT_EQ(reportProfileOrder({8, 4}), (std::vector<int>{4, 8}));
    EXPECT_TRUE(reportProfileOrder({}).empty());
}

TEST(ReportPictures, EachReportHasAWorkFolderOfItsOwnRemovedAtTheEnd)
{
    const std::string parent = export_fixtures::scratchPath("work");
    std::filesystem::create_directories(parent);
    std::string first, second;
    bool turned = false;
    {
        ReportWorkFolder one(parent), two(parent);
        ASSERT_TRUE(one.isValid());
        ASSERT_TRUE(two.isValid());
        first = one.filePath("grid.png");
        second = two.filePath("grid.png");
        EXPECT_NE(first, second);
        EXPECT_EQ(std::filesystem::path(first).parent_path().parent_path(), std::filesystem::path(parent));
        // The relative name puts the picture inside the first work folder, since both picture()
        // and parent go through scratchPath.
        picture("work/" + std::filesystem::path(first).parent_path().filename().string() + "/grid.png", 4, 4);
        EXPECT_TRUE(std::filesystem::exists(first));
        // Posted before the block ends, this call runs only when events are processed. Finding it
        // done right after the block shows that removing the folders turns the event loop.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&turned] { turned = true; }, Qt::QueuedConnection);
    }
    // The folders are deleted while the event loop turns.
    EXPECT_TRUE(turned);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(first).parent_path()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(second).parent_path()));
}

}  // namespace
