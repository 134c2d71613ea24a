#pragma once
// Small surveys and models for the export tests, and the outside tools that
// check what the exports write (numpy scripts, xmllint).

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"

namespace export_fixtures {

inline std::string scratchPath(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(MORVELIAN_TEST_TMP) / "exports";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A fresh scratch path: any file of that name is removed first.
inline std::string freshPath(const std::string& name)
{
    const std::string path = scratchPath(name);
    std::filesystem::remove(path);
    return path;
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Runs a command, returns its standard output (standard error joined) and
// sets status to its exit status.
inline std::string run(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// Debian's numpy loads under /usr/bin/python3 only.
inline std::string runPythonCheck(const std::string& script, const std::string& arguments, int& status)
{
    return run("/usr/bin/python3 " + std::string(MORVELIAN_TEST_SOURCE) + "/exports/" + script + " " + arguments,
               status);
}

inline std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

// A flat line at elevation `elevation`: one spread of five receivers every
// 2 m from x = firstX, shots 1 m beyond either end (each with a trace-set
// index), and over it a model of rows x cols cells of `side` m, every cell
// drawn, whose grid x starts 1 m before the first shot, as the grid set-up
// places it.
inline TomoDocument flatLine(unsigned int rows, unsigned int cols, double side, double elevation = 100.0,
                             double firstX = 0.0)
{
    TomoDocument doc;
    GeophoneString spread;
    for (int k = 0; k < 5; ++k)
        spread.push_back({firstX + 2.0 * k, elevation});
    doc.goephonesStringSet.push_back(spread);
    for (double x : {firstX - 1.0, firstX + 9.0}) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        shot.traceSetID = static_cast<int>(doc.ttArray.size());
        shot.shotPos2d = {x, elevation};
        shot.ttMisurati.assign(spread.size(), 0.01);
        shot.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(shot);
    }
    doc.xOffset = 1.0 - (firstX - 1.0);  // the smallest x is the first shot's

    std::vector<double> slowness, attenuation;
    for (unsigned int k = 0; k < rows * cols; ++k) {
        slowness.push_back(1.0 / (300.0 + 25.0 * k));
        attenuation.push_back(0.01 + 0.002 * k);
    }
    Splines::LinearSpline topography;
    topography.build(std::vector<double>{0.0, cols * side}, std::vector<double>{elevation, elevation});
    doc.topography.reset(new Splines::LinearSpline(topography));
    doc.grid.reset(new TomoGrid(rows, cols, 3, side, slowness, std::vector<bool>(rows * cols, true), attenuation,
                                topography));
    doc.has_tomographic_info = true;
    return doc;
}

inline void georeference(TomoDocument& doc, double eastFirst, double northFirst, double eastLast, double northLast,
                         int crs)
{
    doc.geoCoord_isSet = true;
    doc.geoCoord.mEastFstGeoph = eastFirst;
    doc.geoCoord.mNorthFstGeoph = northFirst;
    doc.geoCoord.mEastLstGeoph = eastLast;
    doc.geoCoord.mNorthLstGeoph = northLast;
    doc.geoCoord.CRS = crs;
}

// A shot of a travel-time survey, its computed times 0.
inline TravelTimeRecord shotRecord(int spread, int traceSet, Pos2d position, std::vector<double> picks)
{
    TravelTimeRecord shot;
    shot.indexStesa = spread;
    shot.traceSetID = traceSet;
    shot.shotPos2d = position;
    shot.ttCalcolati.assign(picks.size(), 0.0);
    shot.ttMisurati = std::move(picks);
    return shot;
}

}  // namespace export_fixtures
