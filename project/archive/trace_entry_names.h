#pragma once
// Archive names for the trace files of a project: each file's own name, its
// suffix kept (the reader picks the format by it), unique within the archive
// even where two shot files share a name in different folders.

#include <string>
#include <vector>

// One name per source path, in order: characters other than ASCII letters,
// digits, ".", "-" and "_" become "_"; a name already taken, ignoring case
// (a member's name included), gets "_2", "_3", ... before its suffix.
// Names in reserved are taken as well.
std::vector<std::string> traceEntryNames(const std::vector<std::string>& sourcePaths,
                                         const std::vector<std::string>& reserved = {});
