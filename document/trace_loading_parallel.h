#pragma once
// The shot files of a new survey read on several threads: each file is read
// on its own, into a trace set of its own, and the sets come back in the
// order of the files whatever order the threads finish them in.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "trace_loading.h"

// The result of a file that was not begun because reading was cancelled.
inline constexpr int kShotFileNotRead = -1;

// Reads paths[i] into element i of the result on `threads` threads (0: one
// per core; never more threads than files). Once `cancel` is set no further
// file is begun. `fileDone`, when given, is called from the reading threads
// after each file with the number of files read so far.
std::vector<ShotFileRead> readShotFiles(const std::vector<std::string>& paths, unsigned int threads,
                                        const std::atomic<bool>& cancel,
                                        const std::function<void(std::size_t)>& fileDone, Logger* logger);
