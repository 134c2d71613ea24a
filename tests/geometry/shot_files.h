#pragma once
// Small SEG-2 shot files written by the geometry tests.

#include "traces_io/seg2_builder.h"

#include <QDir>
#include <string>
#include <vector>

inline std::string geometryScratch(const std::string& folder)
{
    const std::string path = std::string(MORVELIAN_TEST_TMP) + "/" + folder;
    QDir().mkpath(QString::fromStdString(path));
    return path;
}

// One shot at sourceX recorded by receivers at the given x, four samples each.
inline std::string writeShotFile(const std::string& path, double sourceX, const std::vector<double>& receiverX)
{
    std::vector<Seg2TraceRecipe> traces;
    for (double x : receiverX) {
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = 4;
        t.data = floatBytes({0.0f, 1.0f, -1.0f, 0.5f});
        t.strings = {"SAMPLE_INTERVAL 0.00025", "SOURCE_LOCATION " + std::to_string(sourceX),
                     "RECEIVER_LOCATION " + std::to_string(x)};
        traces.push_back(std::move(t));
    }
    return writeBytes(path, buildSeg2(traces));
}
