/*
 * Writes the reader tests' scratch files under a "traveltimes" folder of the test temporary
 * directory, turns line feeds into CRLF, and groups the shot times, spreads and locations a reader
 * fills.
 */
#pragma once
// Scratch files for the reader tests.

#include <filesystem>
#include <fstream>
#include <string>

#include "document/traveltime_readers.h"

inline std::string writeTestFile(const std::string& name, const std::string& content)
{
    const std::filesystem::path folder = std::filesystem::path(MORVELIAN_TEST_TMP) / "traveltimes";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    // Binary mode writes the content byte for byte, so CRLF endings from withCRLF reach the file
    // unchanged.
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path.string();
}

// Replaces every line feed by carriage return + line feed.
inline std::string withCRLF(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // A line feed already after a carriage return still gains one: "a\r\n" becomes "a\r\r\n".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

struct ReadLists {
    std::vector<ShotTimes> shots;
    std::vector<GeophoneString> spreads;
    std::vector<ShotLocation> locations;
};
