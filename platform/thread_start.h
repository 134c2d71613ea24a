#pragma once
// Every thread the program starts is started here. A process near its
// thread limit is refused a thread now and then (pthread_create: EAGAIN);
// std::thread then throws, and a vector of running threads destroyed by
// that exception ends the program. Here a refusal is an answer instead: the
// caller goes on with the threads it has and does the rest itself.

#include <cstddef>
#include <functional>
#include <thread>

#include <QThread>

// `work` on a thread of its own; a thread that is not joinable when none
// could be had (the work has not run).
std::thread startThread(std::function<void()> work);

// Starts `thread`; false when no thread could be had (it never runs).
bool startQThread(QThread& thread, QThread::Priority priority = QThread::InheritPriority);

// Whether the next thread may be created: false while a refusal below says
// so. For thread starts that go through neither function above.
bool threadCreationAllowed();

// Refuses `count` thread creations from the `first`-th one counted from
// now (1: the next), as long as it lives, as a process at its limit would.
// For tests.
class RefusedThreads {
public:
    explicit RefusedThreads(std::size_t first, std::size_t count = static_cast<std::size_t>(-1));
    ~RefusedThreads();
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;

    // Creations refused so far.
    std::size_t refused() const;
};
