/*
 * Prints the trace readers' progress lines to standard output and their errors to standard error,
 * both switched by one process-wide flag that any thread may set.
 */
#include "reader_progress.h"

#include <atomic>
#include <iostream>

namespace {
std::atomic<bool> progressEnabled{true};
}

void readerProgress(const std::string& line)
{
    if (progressEnabled.load(std::memory_order_relaxed))
        std::cout << line + '\n';  // one write: readers on several threads keep their lines whole
}

void setReaderProgressEnabled(bool enabled) { progressEnabled.store(enabled, std::memory_order_relaxed); }

void readerError(const std::string& path, const std::string& reason)
{
    // The same switch silences error lines too, not only progress.
    if (progressEnabled.load(std::memory_order_relaxed))
        std::cerr << "Error while loading " + path + ": " + reason + '\n';
}
