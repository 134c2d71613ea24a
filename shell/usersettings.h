#pragma once
// The user's preferences, kept between runs in the settings file of the work
// folder (an XML document written and read through cereal's XML archives).

#include <string>

namespace cereal {
class XMLOutputArchive;
class XMLInputArchive;
}

class UserSettings {
public:
    std::string filePath;  // not stored in the file
    std::string language = "en";
    bool fillWiggle = true;
    bool zoomIn = false;
    bool cutHorizontal = true;
    bool showFiltered = true;
    bool showAllTraces = false;
    bool twoColors = false;
    bool savePngHColorbar = false;
    int app_style = 0;  // 0 follow the desktop, 1 dark, other values the light "Fusion" style

    void save(cereal::XMLOutputArchive& archive) const;
    // Settings that older versions did not write keep their defaults; throws
    // when the language element or the archive itself fails.
    void load(cereal::XMLInputArchive& archive);

    // Writes the file; false when it cannot be written (the caller logs it).
    bool saveSettingsFile() const;
    bool loadSettingsFile();
    bool settingsFileExists() const;
    void setLanguage(const std::string& code) { language = code; }
};
