#include "tomography/tomogrid.h"

#include <algorithm>
#include <limits>

#include "platform/threads.h"

// An inversion tries several models on one grid: building each anew would
// place every node and work out every link's length again, which costs about
// a third of tracing its rays. Only the times change.
TomoGrid TomoGrid::withSlowness(const std::vector<double>& slowness, BigVector<TimedLink> spare) const
{
    TomoGrid next = *this;  // shares the links until they are given their own
    next.timedLinks.clear();

    std::vector<double> ratio(cells.size(), 1.0);
    for (std::size_t i = 0; i < cells.size() && i < slowness.size(); ++i) {
        const double s = boundedSlowness(slowness[i]);
        ratio[i] = s / cells[i].slowness;
        next.cells[i].slowness = s;
    }

    const std::size_t total = timedLinks.size(), positions = nodeAtPosition.size();
    // A fresh array of this size is mapped page by page as it is written,
    // which costs as much as the scaling itself.
    spare.resize(total);
    next.timedLinks.adopt(std::move(spare));
    BigVector<TimedLink>& links = next.timedLinks.edit();
    if (total == 0 || linkStart.size() != positions + 1) {
        next.timedLinks = timedLinks;
        next.minLinkTime = minLinkTime;
        next.maxLinkTime = maxLinkTime;
        return next;
    }
    const TimedLink* old = timedLinks.data();
    const std::size_t hardware = machineThreads();
    const std::size_t workers = std::min<std::size_t>(hardware, std::max<std::size_t>(1, total / 200000));
    std::vector<double> fastest(workers, std::numeric_limits<double>::infinity()), slowest(workers, 0.0);
    auto scaleRange = [&](std::size_t first, std::size_t last, std::size_t worker) {
        double tMin = fastest[worker], tMax = slowest[worker];
        for (std::size_t p = first; p < last; ++p) {
            const int node = nodeAtPosition[p];
            const std::size_t begin = linkStart[p], end = linkStart[p + 1];
            for (std::size_t k = begin; k < end; ++k) {
                const int cell = cellOfLink(node, k - begin);
                const double time = cell < 0 ? old[k].time : old[k].time * ratio[std::size_t(cell)];
                links[k].time = time;
                links[k].target = old[k].target;
                tMin = std::min(tMin, time);
                tMax = std::max(tMax, time);
            }
        }
        fastest[worker] = tMin;
        slowest[worker] = tMax;
    };
    if (workers <= 1) {
        scaleRange(0, positions, 0);
    } else {
        const std::size_t chunk = (positions + workers - 1) / workers;
        runSlots(workers, [&](std::size_t w) {
            const std::size_t first = std::min(positions, w * chunk), last = std::min(positions, first + chunk);
            scaleRange(first, last, w);
        });
    }
    next.minLinkTime = *std::min_element(fastest.begin(), fastest.end());
    next.maxLinkTime = *std::max_element(slowest.begin(), slowest.end());
    return next;
}
