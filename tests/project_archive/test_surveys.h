#pragma once
// The surveys the project tests save and load: a small synthetic one read
// from SEG-2 files written here, and the real field line of the shared data.


#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/field_survey.h"
#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "inversion/synthetic_survey.h"
#include "signal/gain_filter.h"
#include "traces_io/seg2_builder.h"

namespace projecttest {

const std::string kFieldFolder = field_survey::folder();

inline bool fieldDataPresent() { return field_survey::available(); }

// A SEG-2 shot of one trace per receiver, samples varying with trace and time.
inline std::string writeSeg2Shot(const std::string& path, const std::vector<double>& receivers, double sourceX,
                                 std::size_t samples = 40)
{
    std::vector<Seg2TraceRecipe> traces;
    for (std::size_t r = 0; r < receivers.size(); ++r) {
        std::vector<float> values(samples);
        for (std::size_t k = 0; k < samples; ++k)
            values[k] = float(std::sin(0.3 * double(k) + double(r)) * (1.0 + double(r)) + sourceX * 1e-3);
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = std::uint32_t(samples);
        t.data = floatBytes(values);
        t.strings = {"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION " + formatDouble(receivers[r]),
                     "SOURCE_LOCATION " + formatDouble(sourceX), "DELAY -0.001"};
        traces.push_back(t);
    }
    return writeBytes(path, buildSeg2(traces));
}

// Two shots on one spread of four receivers, picked, with a small grid.
inline TomoDocument smallSurvey(const std::string& folder, bool withGrid = true)
{
    TomoDocument doc;
    const std::vector<double> receivers = {0.0, 3.0, 6.0, 9.0};
    doc.loadSeismicFile(writeSeg2Shot(folder + "a.sg2", receivers, -1.5));
    doc.loadSeismicFile(writeSeg2Shot(folder + "b.sg2", receivers, 10.5));
    doc.buildShotsFromHeaders();
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        for (std::size_t j = 0; j < receivers.size(); ++j)
            doc.ttArray[s].ttMisurati[j] = 0.001 * double(1 + j + s);
    doc.title = "small line";
    if (withGrid)
        synthetic::buildStartingGrid(doc, 1.0, 4, 4);
    return doc;
}

// `shots` shots on one spread ("shot<k>.sg2"), each file its own samples,
// and a grid.
inline TomoDocument shotsOnOneSpread(const std::string& folder, int shots)
{
    TomoDocument doc;
    const std::vector<double> receivers = {0.0, 3.0, 6.0, 9.0};
    for (int s = 0; s < shots; ++s)
        doc.loadSeismicFile(writeSeg2Shot(folder + "shot" + std::to_string(s) + ".sg2", receivers, -1.5 - 0.5 * s,
                                          200 + 10 * s));
    doc.buildShotsFromHeaders();
    synthetic::buildStartingGrid(doc, 1.0, 4, 4);
    return doc;
}

// The nine field shots with hand picks on 101, 108 and 109, a georeference,
// a title with a leading blank, markup characters and accents, amplitudes,
// filtered samples on one shot and a two-iteration inversion.
inline TomoDocument fieldSurvey()
{
    TomoDocument doc;
    EXPECT_TRUE(field_survey::loadShots(doc, {"101", "102", "103", "104", "105", "106", "107", "108", "109"}));
    EXPECT_TRUE(field_survey::loadHandPicks(doc, 0, kFieldFolder + "101.txt"));
    EXPECT_TRUE(field_survey::loadHandPicks(doc, 7, kFieldFolder + "108.txt"));
    EXPECT_TRUE(field_survey::loadHandPicks(doc, 8, kFieldFolder + "109.txt"));
    doc.setGeoCoord(712345.125, 712401.5, 4512345.25, 4512390.0625, 32633);
    doc.title = " Línea 3 <&> àèìòù 'quoted' \"too\"";
    doc.uncertainty = 1.5;
    doc.attenuation_enabled = true;
    doc.computeAmplitudeSpectra(15.0);
    doc.findNearestTraces();
    for (SeismicTrace& trace : doc.traceSets[3].traceSet)
        agcTrace(trace.samples, trace.filtered);
    doc.traceSets[3].hasFiltered = true;
    synthetic::buildStartingGrid(doc, 1.5, 12, 4);
    for (int step = 0; step < 2; ++step)
        doc.runTomography(3, 2, true, true, 0, false, doc.relaxationFactor);
    doc.smoothInfoDensity(true, 0, 2, false);
    return doc;
}

}  // namespace projecttest
