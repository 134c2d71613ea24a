#pragma once
// The grid stage of a load told in thousandths as it goes: first "grid.xml"
// read, then the rows of the grid built on the build's threads. Each step is
// told once, in rising order, whatever order the threads report in.

#include <functional>
#include <mutex>

#include "tomography/tomogrid.h"

class GridLoadProgress {
public:
    static constexpr int kTotal = 1000;

    // tell(done, kTotal), called on the thread that reports.
    explicit GridLoadProgress(std::function<void(int done, int total)> tell) : tell(std::move(tell)) {}

    void memberRead() { advanceTo(kMemberShare); }
    // For the grid's build: its share follows the member's.
    GridBuildProgress buildProgress()
    {
        return [this](std::size_t done, std::size_t total) {
            if (total > 0)
                advanceTo(kMemberShare + int(double(kTotal - kMemberShare) * double(done) / double(total)));
        };
    }

private:
    // Reading the member took a sixth of the stage on a big survey, the
    // build the rest.
    static constexpr int kMemberShare = kTotal / 6;

    void advanceTo(int done)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (done <= told)
            return;
        told = done;
        tell(done, kTotal);
    }

    std::function<void(int, int)> tell;
    std::mutex mutex;
    int told = 0;
};
