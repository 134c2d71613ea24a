// A serial stand-in for picking a list of shots: one shot after the other,
// each picked in place and validated, the stop asked for honoured between shots.

#include <iostream>

#include "document/tomodocument.h"

std::size_t TomoDocument::autoPickShots(const std::vector<std::size_t>& shots, bool useFiltered,
                                        const std::atomic<bool>& cancel,
                                        const std::function<void(std::size_t)>& shotDone)
{
    std::size_t done = 0;
    for (std::size_t shot : shots) {
        if (cancel)
            break;
        if (shot >= traceSets.size())
            continue;
        // Filtered samples only where the set has them.
        const int filtered = useFiltered && traceSets[shot].hasFiltered ? 1 : 0;
        for (std::size_t i = 0; i < traceSets[shot].traceSet.size(); ++i) {
            const int pick = autoPickTrace(static_cast<unsigned int>(i), static_cast<unsigned int>(shot), filtered);
            std::cout << "[FIRST BREAK] TRACE " << i << " : " << pick << std::endl;
        }
        validatePicks(static_cast<unsigned int>(shot));
        ++done;
        if (shotDone)
            shotDone(done);
    }
    return done;
}
