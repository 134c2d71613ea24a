/*
 * Reads and writes the one-line file holding the folder last used in a file dialog. Reading falls
 * back to the home folder when the file is absent or cannot be opened.
 */
#include "shell/history_file.h"

#include <QDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

std::string readHistoryFile(const std::string& historyFilePath)
{
    // No file yet (a first start, or no file chosen so far) is no error.
    std::error_code missing;
    // An absent file returns home without a message; only a failed existence check goes on to the
    // error path.
    if (!std::filesystem::exists(historyFilePath, missing) && !missing)
        return QDir::homePath().toStdString();
    std::ifstream in;
    if (std::filesystem::is_regular_file(historyFilePath, missing))
        in.open(historyFilePath);
    std::string folder;
    // An empty file reads no line but is not bad, so it yields an empty folder rather than home.
    if (!in.is_open() || (!std::getline(in, folder) && in.bad())) {
        std::cerr << "ERROR while trying to read history file." << std::endl;
        return QDir::homePath().toStdString();
    }
    return folder;
}

bool saveHistoryFile(const std::string& historyFilePath, std::string folder)
{
    std::remove(historyFilePath.c_str());
    std::ofstream out(historyFilePath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) {
        std::cerr << "ERROR while trying to save history file." << std::endl;
        return false;
    }
    out << folder;
    out.flush();
    return static_cast<bool>(out);
}
