#pragma once
// Long work that must not hold up the window: it runs on a thread of its own
// while a nested event loop keeps the window turning.

#include <atomic>
#include <functional>

// Runs job on a thread of its own while the event loop keeps turning, and
// returns when the job has ended. The job's thread, and the threads it
// starts, run nicer than the window's, which paints first when the cores are
// all busy. Should no thread start, job runs here.
// When the application quits under the loop, `stop` (if given) is set
// before the job is waited for.
void runBesideTheEventLoop(const std::function<void()>& job, std::atomic<bool>* stop = nullptr);
