#include "shell/history_file.h"

#include <QDir>
#include <cstdio>
#include <fstream>
#include <iostream>

std::string readHistoryFile(const std::string& historyFilePath)
{
    std::ifstream in(historyFilePath);
    if (!in) {
        std::cerr << "ERROR while trying to read history file." << std::endl;
        return QDir::homePath().toStdString();
    }
    std::string folder;
    std::getline(in, folder);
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
