#pragma once
// The program-wide log sink: one time-stamped line per event, to the console
// and to the log file. The file is truncated by the first line of a run.

#include <fstream>
#include <mutex>
#include <string>

class Logger {
public:
    // An empty path: the lines go to standard error alone.
    explicit Logger(std::string filePath);

    // level 1 writes an error line; every other level an ordinary one.
    void log(std::string message, int level);

    std::ofstream stream;
    std::string fileName;

private:
    std::mutex lineMutex;  // the project loader logs from its own thread
};

// Local time as "%Y-%m-%d.%X", independent of the user's locale.
std::string logTimeStamp();
