#pragma once
// Work shared out over threads that all run the same loop (taking their
// next piece from a counter): this thread and threads - 1 others.

#include <cstddef>
#include <functional>

// Returns once every thread has finished work. Fewer threads run it when
// the system gives no more.
void runOnThreads(std::size_t threads, const std::function<void()>& work);

// work(slot) for slot 0 .. count - 1, each slot on a thread of its own but
// slot 0, which runs here, as does a slot whose thread the system refused.
// Returns once every slot is done.
void runSlots(std::size_t count, const std::function<void(std::size_t)>& work);

// The threads the machine runs at once, at least 1.
std::size_t machineThreads();
