/*
 * Produces one archive name per trace file path, in input order. Each path is cut to its last
 * component and every unsafe character is replaced. The name is then made unique against the
 * reserved names, the member names and the names already handed out; comparison ignores case, and
 * a counter is inserted before the suffix.
 */
#include "trace_entry_names.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "project_members.h"

namespace {

std::string lowerCase(std::string text)
{
    // Goes through unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string safeFileName(const std::string& path)
{
    // Only '/' separates folders; a backslash in a path becomes '_' in the loop below.
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        // std::isalnum may accept non-ASCII bytes in some locales, so u < 0x80 limits kept
        // characters to ASCII; each byte of a multibyte name becomes '_'.
        if (!(std::isalnum(u) && u < 0x80) && c != '.' && c != '-' && c != '_')
            c = '_';
    }
    if (name.empty() || name == "." || name == "..")
        name = "trace";
    return name;
}

}  // namespace

std::vector<std::string> traceEntryNames(const std::vector<std::string>& sourcePaths,
                                         const std::vector<std::string>& reserved)
{
    std::set<std::string> taken;
    for (const std::string& name : reserved)
        taken.insert(lowerCase(name));
    for (const char* member : {ProjectMember::Document, ProjectMember::Grid, ProjectMember::Traces,
                               ProjectMember::Palettes, ProjectMember::Refraction, ProjectMember::Rays})
        taken.insert(member);
    std::vector<std::string> names;
    names.reserve(sourcePaths.size());
    for (const std::string& path : sourcePaths) {
        const std::string name = safeFileName(path);
        const std::size_t dot = name.find_last_of('.');
        // A leading dot does not start a suffix: "shot.dat" taken twice gives "shot_2.dat", while
        // ".sgy" gives ".sgy_2".
        const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
        const std::string suffix = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
        std::string candidate = name;
        for (int k = 2; taken.count(lowerCase(candidate)); ++k)
            candidate = stem + "_" + std::to_string(k) + suffix;
        // The chosen name is taken at once, so a later path whose name collides with it gets the
        // next counter.
        taken.insert(lowerCase(candidate));
        names.push_back(candidate);
    }
    return names;
}
