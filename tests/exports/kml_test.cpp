// The KML survey line and velocity section, checked with xmllint and numpy.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "export/data/export_geometry.h"
#include "export/data/kml_writer.h"
#include "export_fixtures.h"

using namespace export_fixtures;

namespace {

// The first name is the KML document's name, the second its description, as the title test reads
// them back; trailing spaces are written unchanged.
const KmlNames kNames{"Line 7 Shots and Receivers  ", "Content"};

std::string xpath(const std::string& path, const std::string& expression, int& status)
{
    // The expression is wrapped in double quotes, so callers use single quotes inside it; one
    // trailing newline is stripped.
    std::string result = run("xmllint --xpath \"" + expression + "\" " + quoted(path), status);
    if (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}

std::string xmllintNoout(const std::string& path, int& status)
{
    // A well-formed file gives empty output; anything printed is xmllint's complaint.
    return run("xmllint --noout " + quoted(path), status);
}

// Spreads of 3 and 2 geophones and three shots, the middle one without trace set.
TomoDocument twoSpreads()
{
    TomoDocument doc;
    // Spread 0 at x 0, 5 and 10 m, spread 1 at x 20 and 25 m, all at elevation 10; shots at -2, 15
    // and 27 m.
    doc.goephonesStringSet.push_back({{0.0, 10.0}, {5.0, 10.0}, {10.0, 10.0}});
    doc.goephonesStringSet.push_back({{20.0, 10.0}, {25.0, 10.0}});
    for (auto [x, traceSet] : {std::pair{-2.0, 0}, std::pair{15.0, -1}, std::pair{27.0, 1}}) {
        TravelTimeRecord shot;
        shot.traceSetID = traceSet;
        shot.shotPos2d = {x, 10.0};
        doc.ttArray.push_back(shot);
    }
    return doc;
}

struct Point {
    double longitude, latitude, altitude;
};

// Every coordinate triple of the file, in file order.
std::vector<Point> coordinates(const std::string& kml)
{
    std::vector<Point> points;
    // Matches only numbers with a decimal point, three per match, joined by commas.
    static const std::regex triple(R"((-?\d+\.\d+),(-?\d+\.\d+),(-?\d+\.\d+))");
    for (auto it = std::sregex_iterator(kml.begin(), kml.end(), triple); it != std::sregex_iterator(); ++it)
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
    return points;
}

// Linear from red to blue: position 0.5 gives blue int(127.5) = 127 and red 128; negative
// positions clamp to pure red.
KmlColour redToBlue(double position)
{
    // First stop pure red at 0, last pure blue at 1; black above it.
    if (position > 1.0)
        return {};
    const int blue = int(255 * std::max(0.0, position));
    return {255 - blue, 0, blue};
}

}  // namespace

TEST(KmlSurveyLine, PlacemarksOfGeophonesAndShotsWithTraceSets)
{
    TomoDocument doc = twoSpreads();
    // The first geophone at easting 500000, northing 5000000, the last 30 m north of it, in
    // EPSG:32633.
    georeference(doc, 500000.0, 5000000.0, 500000.0, 5000030.0, 32633);
    const std::string path = freshPath("line.kml");
    std::string error;
    ASSERT_TRUE(writeSurveyLineKml(path, doc, kNames, error)) << error;

    int status = 0;
    EXPECT_EQ(xmllintNoout(path, status), "");
    EXPECT_EQ(status, 0);
    const std::string names =
        xpath(path, "//*[local-name()='Placemark']/*[local-name()='name']/text()", status);
    EXPECT_EQ(status, 0);
    // Geophones are named G-spread-index and shots S-index; the shot without a trace set (index 1)
    // gets no placemark.
    EXPECT_EQ(names, "G-0-0\nG-0-1\nG-0-2\nG-1-0\nG-1-1\nS-0\nS-2");
    // Icons through HTTPS, the query escaped.
    EXPECT_NE(readText(path).find("<href>https://earth.google.com/earth/rpc/cc/icon?color=779900&amp;id=2000&amp;"
                                  "scale=4</href>"),
              std::string::npos);
}

TEST(KmlSurveyLine, WebMercatorMatchesTheClosedFormInverse)
{
    TomoDocument doc = twoSpreads();
    // Two georeference points given in EPSG:3857 for the Python check to invert in closed form.
    const double e1 = 1224514.398726, n1 = 5429567.293844, e2 = 1224871.1, n2 = 5429301.5;
    georeference(doc, e1, n1, e2, n2, 3857);
    const std::string path = freshPath("mercator.kml");
    std::string error;
    ASSERT_TRUE(writeSurveyLineKml(path, doc, kNames, error)) << error;

    std::string arguments = quoted(path);
    // formatDouble writes dot decimals, which the Python script can read whatever the locale.
    for (double v : {e1, n1, e2, n2, referenceDistance(doc)})
        arguments += " " + formatDouble(v);
    // Survey x of every placemark in file order: five geophones, then shots 0 and 2.
    for (const char* x : {"0", "5", "10", "20", "25", "-2", "27"})
        arguments += std::string(" ") + x;
    int status = 0;
    const std::string output = runPythonCheck("check_kml_web_mercator.py", arguments, status);
    // The script's exit status 0 means every placemark matched the closed-form inverse.
    EXPECT_EQ(status, 0) << output;
}

// Northing-first codes (EPSG:3006) must not swap easting and northing: both
// grids have their central meridian at 15 degrees east.
TEST(KmlSurveyLine, CentralMeridianLiesAtLongitude15)
{
    struct Case {
        int epsg;
        double northing, latitudeLow, latitudeHigh;
    };
    // For each code, the first geophone's northing and the latitude band where the line must fall.
    for (const Case& c : {Case{32633, 5000000.0, 45.0, 45.3}, Case{3006, 6500000.0, 58.5, 58.7}}) {
        TomoDocument doc = twoSpreads();
        // Both ends share easting 500000, so the line runs due north along the central meridian
        // and every longitude must be exactly 15.
        georeference(doc, 500000.0, c.northing, 500000.0, c.northing + 25.0, c.epsg);
        const std::string path = freshPath("meridian_" + std::to_string(c.epsg) + ".kml");
        std::string error;
        ASSERT_TRUE(writeSurveyLineKml(path, doc, kNames, error)) << c.epsg << ": " << error;
        const std::string text = readText(path);
        const std::vector<Point> points = coordinates(text);
        // Five geophones and two shots with trace sets.
        ASSERT_EQ(points.size(), 7u) << c.epsg;
        for (const Point& p : points) {
            EXPECT_EQ(p.longitude, 15.0) << c.epsg;
            EXPECT_GT(p.latitude, c.latitudeLow) << c.epsg;
            EXPECT_LT(p.latitude, c.latitudeHigh) << c.epsg;
        }
        // Longitude is written first, with ten decimals.
        EXPECT_NE(text.find("<coordinates>15.0000000000,"), std::string::npos) << c.epsg;
        // Latitude grows along a line heading north.
        EXPECT_LT(points[0].latitude, points[4].latitude) << c.epsg;
    }
}

TEST(KmlSurveyLine, RefusesWithoutAUsableGeoreference)
{
    struct Case {
        const char* name;
        void (*set)(TomoDocument&);
    };
    // The second case sets the flag and a code but leaves the four coordinates at their defaults.
    const Case cases[] = {
        {"flag not set", [](TomoDocument&) {}},
        {"flag without coordinates", [](TomoDocument& d) { d.geoCoord_isSet = true; d.geoCoord.CRS = 32633; }},
        {"EPSG 0", [](TomoDocument& d) { georeference(d, 500000.0, 5e6, 500010.0, 5e6, 0); }},
        {"EPSG -1", [](TomoDocument& d) { georeference(d, 500000.0, 5e6, 500010.0, 5e6, -1); }},
        {"unknown EPSG", [](TomoDocument& d) { georeference(d, 500000.0, 5e6, 500010.0, 5e6, 999999); }},
    };
    // The same path is removed before each case, so the existence check shows that a refused write
    // leaves no file behind.
    const std::string path = scratchPath("refused.kml");
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        TomoDocument doc = twoSpreads();
        c.set(doc);
        std::string error;
        EXPECT_FALSE(writeSurveyLineKml(path, doc, kNames, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
    TomoDocument unknown = twoSpreads();
    georeference(unknown, 500000.0, 5e6, 500010.0, 5e6, 999999);
    std::string error;
    writeSurveyLineKml(path, unknown, kNames, error);
    // The error names the unknown code in the form "EPSG:999999".
    EXPECT_NE(error.find("EPSG:999999"), std::string::npos) << error;
}

TEST(KmlSurveyLine, TitleWithMarkupCharactersReadsBack)
{
    TomoDocument doc = twoSpreads();
    georeference(doc, 500000.0, 5000000.0, 500000.0, 5000030.0, 32633);
    // An ampersand and angle brackets must be escaped for the file to parse; non-ASCII must
    // survive as well.
    const std::string title = "Fosso & Rio <nord> è";
    const std::string path = freshPath("title.kml");
    std::string error;
    ASSERT_TRUE(writeSurveyLineKml(path, doc, {title + " Shots and Receivers  ", title}, error)) << error;
    int status = 0;
    EXPECT_EQ(xmllintNoout(path, status), "");
    EXPECT_EQ(status, 0);
    // xmllint's string() unescapes, so the description must equal the raw title.
    EXPECT_EQ(xpath(path, "string(/*[local-name()='kml']/*[local-name()='Document']/*[local-name()='description'])",
                    status),
              title);
    EXPECT_EQ(xpath(path, "string(/*[local-name()='kml']/*[local-name()='Document']/*[local-name()='name'])", status),
              title + " Shots and Receivers  ");
}

TEST(KmlSection, OnePolygonPerDrawnCellStandingOnTheGround)
{
    // 10 rows and 6 columns of 2 m; hiding two cells leaves 58 drawn.
    TomoDocument doc = flatLine(10, 6, 2.0);
    doc.grid->cells[7].to_be_draw = false;
    doc.grid->cells[59].to_be_draw = false;
    georeference(doc, 500000.0, 5000000.0, 500000.0, 5000008.0, 32633);  // heading north
    double vmin = 0, vmax = 0;
    // Fills vmin and vmax, which become the palette's ends.
    ASSERT_TRUE(drawnVelocityRange(*doc.grid, vmin, vmax));
    const std::string path = freshPath("section.kml");
    std::string error;
    ASSERT_TRUE(writeSectionKml(path, doc, {"T Profile", "T"}, redToBlue, vmin, vmax, error)) << error;

    int status = 0;
    EXPECT_EQ(xmllintNoout(path, status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(xpath(path, "count(//*[local-name()='Polygon'])", status), "58");
    const std::vector<Point> points = coordinates(readText(path));
    // Every ring has five corners, the fifth repeating the first.
    ASSERT_EQ(points.size(), 58u * 5u);
    // Storage order: the first polygon is the top row's, the last the bottom row's.
    EXPECT_EQ(points[0].altitude, 20.0);
    EXPECT_EQ(points[2].altitude, 18.0);
    // points.size() - 5 is the last ring's first corner and - 3 its third.
    EXPECT_EQ(points[points.size() - 5].altitude, 2.0);
    EXPECT_EQ(points[points.size() - 3].altitude, 0.0);
    // Cell (0, 0): survey x from -2 to 0 m, 2 m before the first geophone.
    // The ring closes on its first corner and spans one cell along the line.
    const Point* ring = points.data();
    EXPECT_EQ(ring[0].longitude, ring[4].longitude);
    EXPECT_EQ(ring[0].latitude, ring[4].latitude);
    EXPECT_EQ(ring[0].altitude, ring[4].altitude);
    // About one degree of latitude near 45 degrees north, where this line lies; 0.01 m tolerance
    // on 2 m.
    const double metresPerDegree = 111132.0;
    EXPECT_NEAR(std::abs(ring[1].latitude - ring[0].latitude) * metresPerDegree, 2.0, 0.01);
    const std::string line = freshPath("section_line.kml");
    ASSERT_TRUE(writeSurveyLineKml(line, doc, kNames, error)) << error;
    const Point firstGeophone = coordinates(readText(line)).front();
    // Heading north, the cell's northern edge is survey x 0 and must land exactly on the first
    // geophone.
    EXPECT_EQ(std::max(ring[0].latitude, ring[1].latitude), firstGeophone.latitude);
}

TEST(KmlSection, ColoursFromThePaletteWithTheFirstStopForAUniformSection)
{
    // Six cells, on a line heading east.
    TomoDocument doc = flatLine(2, 3, 2.0);
    georeference(doc, 500000.0, 5000000.0, 500010.0, 5000000.0, 32633);
    double vmin = 0, vmax = 0;
    ASSERT_TRUE(drawnVelocityRange(*doc.grid, vmin, vmax));
    const std::string path = freshPath("colours.kml");
    std::string error;
    ASSERT_TRUE(writeSectionKml(path, doc, {"", ""}, redToBlue, vmin, vmax, error)) << error;
    int status = 0;
    // Cell 0 is the slowest: pure red at vmin, written alpha, blue, green, red.
    EXPECT_EQ(xpath(path, "string((//*[local-name()='color'])[1])", status), "ff0000ff");
    EXPECT_EQ(xpath(path, "string((//*[local-name()='color'])[6])", status), "ffff0000");

    // All cells alike: the first stop's colour, not black.
    for (GridCell& cell : doc.grid->cells)
        cell.slowness = 1.0 / 800.0;
    // vmin equals vmax, a zero-width range; every cell must still take the first stop.
    ASSERT_TRUE(writeSectionKml(path, doc, {"", ""}, redToBlue, 800.0, 800.0, error)) << error;
    EXPECT_EQ(xpath(path, "count(//*[local-name()='color'][text()='ff0000ff'])", status), "6");
    // Red 12, green 200, blue 255 are written as alpha ff, then blue ff, green c8, red 0c.
    EXPECT_EQ(kmlColourText({12, 200, 255}), "ffffc80c");
}

TEST(KmlSection, RefusesWithoutGeoreferenceOrModel)
{
    TomoDocument doc = flatLine(2, 3, 2.0);
    const std::string path = freshPath("section_refused.kml");
    std::string error;
    // flatLine sets no georeference, so the section is refused.
    EXPECT_FALSE(writeSectionKml(path, doc, {"", ""}, redToBlue, 0.0, 1.0, error));
    EXPECT_FALSE(error.empty());
    georeference(doc, 500000.0, 5e6, 500010.0, 5e6, 32633);
    // Georeferenced now but without a grid, which must be refused too, leaving no file.
    doc.grid.reset();
    error.clear();
    EXPECT_FALSE(writeSectionKml(path, doc, {"", ""}, redToBlue, 0.0, 1.0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}
