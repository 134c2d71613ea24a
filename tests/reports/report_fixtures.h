#pragma once
// Surveys and pictures for the report tests, and what reads the reports back
// (bsdtar, xmllint on content.xml, the poppler tools).

#include <QColor>
#include <QImage>
#include <sstream>
#include <string>
#include <vector>

#include "exports/export_fixtures.h"

namespace report_fixtures {

using export_fixtures::quoted;
using export_fixtures::run;

// `shots` shots spread evenly over `spreads` spreads of `receivers` receivers
// 2 m apart (spread s starts at 1000 s m). Shot i has trace set i named
// "/survey/shot<i>.sg2", picks 0.001 (i + 1) + 0.0001 j and computed times
// half of them.
inline TomoDocument survey(int shots, int spreads, int receivers)
{
    TomoDocument doc;
    for (int s = 0; s < spreads; ++s) {
        GeophoneString spread;
        for (int j = 0; j < receivers; ++j)
            spread.push_back({1000.0 * s + 2.0 * j, 100.0 + 0.5 * j});
        doc.goephonesStringSet.push_back(spread);
    }
    for (int i = 0; i < shots; ++i) {
        TraceSet set;
        set.filename = "/survey/shot" + std::to_string(i) + ".sg2";
        doc.traceSets.push_back(set);
        TravelTimeRecord shot;
        shot.indexStesa = i * spreads / shots;
        shot.traceSetID = i;
        shot.shotPos2d = {1000.0 * shot.indexStesa - 1.0, 99.0};
        for (int j = 0; j < receivers; ++j) {
            shot.ttMisurati.push_back(0.001 * (i + 1) + 0.0001 * j);
            shot.ttCalcolati.push_back(shot.ttMisurati.back() / 2.0);
        }
        doc.ttArray.push_back(shot);
    }
    return doc;
}

// A plain picture of the given size written as PNG; returns its path.
inline std::string picture(const std::string& name, int width, int height, QColor colour = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const std::string path = export_fixtures::scratchPath(name);
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

// The rows of `pdfimages -list` after its two heading lines, each split
// into its words (page, num, type, width, height, color, comp, bpc, enc, ...).
inline std::vector<std::vector<std::string>> pdfImageRows(const std::string& pdf)
{
    int status = 0;
    std::istringstream lines(run("pdfimages -list " + quoted(pdf), status));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        rows.emplace_back();
        for (std::string word; words >> word;)
            rows.back().push_back(word);
    }
    return rows;
}

// An XPath expression evaluated on the content.xml of an ODT file, without
// the final line break.
inline std::string odtXpath(const std::string& odt, const std::string& expression)
{
    int status = 0;
    std::string result =
        run("bsdtar -xOf " + quoted(odt) + " content.xml | xmllint --xpath \"" + expression + "\" -", status);
    if (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}

}  // namespace report_fixtures
