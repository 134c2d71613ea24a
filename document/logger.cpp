/*
 * Each call writes one time-stamped line while holding lineMutex. With an empty fileName the line
 * goes only to standard error. Otherwise the first call opens the file, truncating it. Error lines
 * then go to standard error, other lines to standard output, and each line is copied into the
 * file. Value for the lines comes from logTimeStamp.
 */
#include "logger.h"

#include <ctime>
#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>

Logger::Logger(std::string filePath) : fileName(std::move(filePath)) {}

std::string logTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    // The classic locale keeps %X at the form HH:MM:SS whatever the user's locale is.
    out.imbue(std::locale::classic());
    out << std::put_time(&local, "%Y-%m-%d.%X");
    return out.str();
}

void Logger::log(std::string message, int level)
{
    std::lock_guard<std::mutex> guard(lineMutex);
    if (fileName.empty()) {
        std::cerr << "[" << logTimeStamp() << "] " << (level == 1 ? "ERROR : " : "") << message << std::endl;
        return;
    }
    // An open that failed leaves failbit set. clear() resets it, so the next call tries the file
    // again.
    if (!stream.is_open()) {
        stream.clear();
        stream.open(fileName, std::ios::out | std::ios::trunc);
    }
    if (!stream.is_open()) {
        std::cerr << "Impossible to open log file" << std::endl;
        return;
    }
    const std::string time = logTimeStamp();
    if (level == 1) {
        std::cerr << "[" << time << "] " << message << std::endl;
        stream << "[" << time << "] ERROR : " << message << std::endl;
    } else {
        std::cout << "[" << time << "] " << message << std::endl;
        stream << "[" << time << "] " << message << std::endl;
    }
}
