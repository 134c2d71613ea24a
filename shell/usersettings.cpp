/*
 * Saves and loads the user settings as a cereal XML file at filePath. The file functions open the
 * stream with the classic locale and hand an archive to save or load. load reads language first,
 * then reads each later setting inside its own try. A file written before a setting existed still
 * loads: that setting keeps its default and a note is printed.
 */
#include "shell/usersettings.h"

#include <cereal/archives/xml.hpp>
#include <fstream>
#include <iostream>
#include <locale>
#include <stdexcept>

namespace {

void reportMissing(std::ostream& out, const char* version)
{
    out << "First time running version " << version << ". Some setting where not in. " << std::endl;
    out << "Unknown settings set to default." << std::endl;
}

} // namespace

void UserSettings::save(cereal::XMLOutputArchive& archive) const
{
    archive(cereal::make_nvp("language", language), cereal::make_nvp("zoomIn", zoomIn),
            cereal::make_nvp("cutHorizontal", cutHorizontal), cereal::make_nvp("fillWiggle", fillWiggle),
            cereal::make_nvp("showFiltered", showFiltered), cereal::make_nvp("showAllTraces", showAllTraces),
            cereal::make_nvp("savePngHColorbar", savePngHColorbar), cereal::make_nvp("twoColors", twoColors),
            cereal::make_nvp("app_style", app_style));
}

void UserSettings::load(cereal::XMLInputArchive& archive)
{
    // This read is outside any try, so a missing language throws out of load and loadSettingsFile
    // returns false.
    archive(cereal::make_nvp("language", language));
    // If this group is missing, these four keep the values they held before load, because they are
    // not reset first.
    try {
        archive(cereal::make_nvp("zoomIn", zoomIn), cereal::make_nvp("cutHorizontal", cutHorizontal),
                cereal::make_nvp("fillWiggle", fillWiggle), cereal::make_nvp("showFiltered", showFiltered));
    } catch (const cereal::Exception&) {
        std::cerr << "First time running version 2019.1. Some setting where not in." << std::endl;
        std::cerr << "Unknown settings set to default." << std::endl;
    }
    // Reset before reading, so a missing entry leaves false.
    showAllTraces = false;
    try {
        archive(cereal::make_nvp("showAllTraces", showAllTraces));
    } catch (const cereal::Exception&) {
        reportMissing(std::cout, "2020.0");
    }
    savePngHColorbar = false;
    try {
        archive(cereal::make_nvp("savePngHColorbar", savePngHColorbar));
    } catch (const cereal::Exception&) {
        reportMissing(std::cout, "2020.0");
    }
    twoColors = false;
    try {
        archive(cereal::make_nvp("twoColors", twoColors));
    } catch (const cereal::Exception&) {
        reportMissing(std::cout, "2020.2");
    }
    try {
        archive(cereal::make_nvp("app_style", app_style));
    } catch (const std::exception&) {
        // Missing, or text that is no number (the conversion throws its own
        // exceptions): the other settings of the file stay good.
        reportMissing(std::cout, "2024.0");
        app_style = 0;
    }
}

bool UserSettings::saveSettingsFile() const
{
    if (filePath.empty())
        return false;
    std::ofstream out(filePath, std::ios::out | std::ios::trunc);
    if (!out)
        return false;
    // The classic locale keeps numbers free of local grouping and decimal signs, so the file reads
    // the same in any locale.
    out.imbue(std::locale::classic());
    {
        // The archive writes its closing tags when it is destroyed.
        cereal::XMLOutputArchive archive(out, cereal::XMLOutputArchive::Options(17, true));
        save(archive);
    }
    // Flushing before the check makes a failed write show in the returned state.
    out.flush();
    return static_cast<bool>(out);
}

bool UserSettings::loadSettingsFile()
{
    if (!settingsFileExists())
        return false;
    std::ifstream in(filePath);
    if (!in)
        return false;
    in.imbue(std::locale::classic());
    // A malformed file or a missing language ends in false rather than an exception.
    try {
        cereal::XMLInputArchive archive(in);
        load(archive);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool UserSettings::settingsFileExists() const
{
    if (filePath.empty())
        return false;
    // Existence is tested by opening for reading, so a file that exists but cannot be read counts
    // as absent.
    std::ifstream in(filePath);
    return static_cast<bool>(in);
}
