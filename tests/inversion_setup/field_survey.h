#pragma once
// The nine shots of the real field line (24 channels, 3 m apart, sources
// -19.5 to 106.5 m), loaded the way the program loads trace files.

#include <QStringList>
#include <filesystem>
#include <string>

#include "document/tomodocument.h"

inline const std::string kFieldSurvey = std::string(MORVELIAN_TEST_DATA) + "/field-seg2";

inline bool fieldSurveyPresent()
{
    return std::filesystem::exists(kFieldSurvey + "/101.dat");
}

inline bool loadFieldSurvey(TomoDocument& document)
{
    QStringList files;
    for (int shot = 101; shot <= 109; ++shot)
        files << QString::fromStdString(kFieldSurvey + "/" + std::to_string(shot) + ".dat");
    if (document.loadSeismicFiles(files) != 0)
        return false;
    document.buildShotsFromHeaders();
    return true;
}
