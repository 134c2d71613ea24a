#pragma once
// The trace readers' progress lines on standard output. Benchmarks and fuzz
// targets switch them off so that their own output stays readable.

#include <string>

void readerProgress(const std::string& line);
void setReaderProgressEnabled(bool enabled);

// "Error while loading <path>: <reason>" on standard error.
void readerError(const std::string& path, const std::string& reason);
