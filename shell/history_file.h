#pragma once
// The history file keeps the folder of the file last chosen in a file dialog:
// one line, the folder, without a line end.

#include <string>

// The first line of the file; the home folder when there is none yet, or
// (with a message) when it cannot be read.
std::string readHistoryFile(const std::string& historyFilePath);

// Replaces the file by the folder; false (with a message) when it cannot be written.
bool saveHistoryFile(const std::string& historyFilePath, std::string folder);
