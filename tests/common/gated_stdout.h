#pragma once
// Holding a job beside the window at a line it writes to standard output:
// the job cannot run to its end before the test has acted, however fast it
// is. The window's own lines, written on the test's thread, always pass.

#include "common/shown_window.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string_view>
#include <thread>

// Standard output that the job's threads may write to `open` times (only the
// writes that `counts` picks out count; by default every one) and that then
// holds them until released. What is written is dropped.
class GatedStdout : public std::streambuf {
public:
    explicit GatedStdout(int open, std::function<bool(std::string_view)> counts = {})
        : counts(std::move(counts)), open(open), window(std::this_thread::get_id()), saved(std::cout.rdbuf(this))
    {
    }
    ~GatedStdout() override
    {
        release();
        std::cout.rdbuf(saved);
    }
    GatedStdout(const GatedStdout&) = delete;
    GatedStdout& operator=(const GatedStdout&) = delete;

    void release()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }

    // A write of the job is held.
    std::atomic<bool> holding{false};
    // The writes of the job that counted, held or not.
    std::atomic<int> counted{0};

protected:
    int overflow(int c) override
    {
        const char one = traits_type::to_char_type(c);
        pass(c == traits_type::eof() ? std::string_view() : std::string_view(&one, 1));
        return c == traits_type::eof() ? traits_type::not_eof(c) : c;
    }
    std::streamsize xsputn(const char* text, std::streamsize n) override
    {
        pass(std::string_view(text, std::size_t(n)));
        return n;
    }

private:
    void pass(std::string_view text)
    {
        if (std::this_thread::get_id() == window || (counts && !counts(text)))
            return;
        ++counted;
        std::unique_lock<std::mutex> lock(mutex);
        if (open > 0) {
            --open;
            return;
        }
        holding = !released;
        changed.wait(lock, [this] { return released; });
    }

    const std::function<bool(std::string_view)> counts;
    std::mutex mutex;
    std::condition_variable changed;
    int open;
    bool released = false;
    const std::thread::id window;
    std::streambuf* const saved;
};

// The job held at its output (see GatedStdout) until the window asks it to
// stop, let go from a thread of its own: once the application quits, the
// window's thread waits for the job and turns no timer. Should the window
// never ask, the job is let go when the wait limit passes, and the test
// fails on what it finds instead of waiting for ever. `stopped` tells
// whether the window asked before then.
struct HeldUntilStoppedOffTheWindow {
    HeldUntilStoppedOffTheWindow(const std::atomic<bool>& stopRequest, int open,
                                 std::function<bool(std::string_view)> counts = {})
        : gate(open, std::move(counts)), watcher([this, &stopRequest] {
              const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitLimitMs);
              while (!stopRequest.load() && std::chrono::steady_clock::now() < limit)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              stopped = stopRequest.load();
              gate.release();
          })
    {
    }
    ~HeldUntilStoppedOffTheWindow() { watcher.join(); }
    GatedStdout gate;
    std::atomic<bool> stopped{false};
    std::thread watcher;
};
