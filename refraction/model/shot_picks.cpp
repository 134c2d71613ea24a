/*
 * Collects, for one shot, the receivers of its spread on one side whose layer code matches, plus
 * the times of those that hold a pick. spreadOfShot validates the shot's spread index for this
 * code and its callers. The spread, the shot's measured times and its layer assignment are all
 * indexed by the same receiver position k.
 */
#include "refraction/model/shot_picks.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"

#include <algorithm>

const GeophoneString* spreadOfShot(const TomoDocument& doc, const TravelTimeRecord& shot)
{
    // A negative index, or one past the spread set, gives null; codedPicksBeyond then returns an
    // empty result.
    if (shot.indexStesa < 0 || size_t(shot.indexStesa) >= doc.goephonesStringSet.size())
        return nullptr;
    return &doc.goephonesStringSet[size_t(shot.indexStesa)];
}

CodedPicks codedPicksBeyond(const TomoDocument& doc, const RefractionData& data, std::size_t shot, int code,
                            ShotSide side)
{
    CodedPicks result;
    const TravelTimeRecord& record = checkedAt(doc.ttArray, shot);
    const GeophoneString* spread = spreadOfShot(doc, record);
    if (!spread)
        return result;
    const ShotLayerAssignment& entry = checkedAt(data.ttLayer, shot);
    for (size_t k = 0; k < spread->size(); ++k) {
        const Pos2d& receiver = (*spread)[k];
        if (checkedAt(entry.layer, k) != code || !liesBeyond(receiver.x, record.shotPos2d.x, side))
            continue;
        // Every matching receiver is listed whether picked or not; picked, x and t grow together
        // and stay parallel.
        result.receivers.push_back(k);
        const double t = checkedAt(record.ttMisurati, k);
        if (isPick(t)) {
            result.picked.push_back(k);
            result.x.push_back(receiver.x);
            result.t.push_back(t);
        }
    }
    return result;
}

bool hasCode(const RefractionData& data, std::size_t shot, int code)
{
    const std::vector<int>& codes = checkedAt(data.ttLayer, shot).layer;
    // Searches the whole assignment regardless of side or of whether the shot is enabled.
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
