#pragma once
// Work shared out over threads that all run the same loop (taking their
// next piece from a counter): this thread and threads - 1 others.

#include <cstddef>
#include <functional>

// Returns once every thread has finished work.
void runOnThreads(std::size_t threads, const std::function<void()>& work);

// The threads the machine runs at once, at least 1.
std::size_t machineThreads();
