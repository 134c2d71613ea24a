#pragma once
// Right picks the validation rejects because of wrong picks elsewhere on the
// spread: a pick within the tolerance of the truth that the validation
// rejects among the shot's picks, and keeps once every wrong pick of the
// shot is taken away (one or several, in a row or apart, nearer the source or
// farther). Right picks it rejects on their own are not counted here.

#include <cmath>
#include <vector>

#include "document/tomodocument.h"
#include "pick_scenarios.h"

namespace verdict {

// The picks of shot 0 as the validation leaves them, on the shot's geometry
// (the traces play no part in it).
inline std::vector<double> validated(const TomoDocument& shot, const std::vector<double>& picks)
{
    TomoDocument doc;
    doc.goephonesStringSet = shot.goephonesStringSet;
    doc.ttArray = shot.ttArray;
    doc.ttArray[0].ttMisurati = picks;
    doc.att_array = shot.att_array;
    picks::SilencedStdout quiet;
    doc.validatePicks(0);
    return doc.ttArray[0].ttMisurati;
}

inline bool isRight(double pick, double truth, double tolerance)
{
    return pick > 0.0 && std::isfinite(truth) && std::abs(pick - truth) <= tolerance + 1e-9;
}

// Whether each receiver's side of the source holds more right picks than
// wrong ones: where wrong picks are the most, nothing tells the validation
// which are right.
inline std::vector<char> rightPicksLead(const TomoDocument& shot, const std::vector<double>& before,
                                        const std::vector<double>& truth, double tolerance)
{
    const GeophoneString& spread = shot.goephonesStringSet[static_cast<std::size_t>(shot.ttArray[0].indexStesa)];
    const double source = shot.ttArray[0].shotPos2d.x;
    int lead[2] = {0, 0};
    auto side = [&](std::size_t i) { return spread[i].x - source > 0.0 ? 1 : 0; };
    for (std::size_t i = 0; i < before.size() && i < spread.size(); ++i)
        if (before[i] > 0.0)
            lead[side(i)] += isRight(before[i], truth[i], tolerance) ? 1 : -1;
    std::vector<char> leads(before.size(), 0);
    for (std::size_t i = 0; i < before.size() && i < spread.size(); ++i)
        leads[i] = lead[side(i)] > 0;
    return leads;
}

// before: the picks as the picker left them; after: as the validation left
// them; live: the traces that count. Only the sides where right picks are the
// most count: where wrong ones are, nothing tells the validation which are
// right.
inline int rightPicksRejectedByWrongOnes(const TomoDocument& shot, const std::vector<double>& before,
                                         const std::vector<double>& after, const std::vector<double>& truth,
                                         const std::vector<char>& live)
{
    const double tolerance = 0.003;
    std::vector<double> withoutWrong = before;
    bool anyWrong = false, anyRejected = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] > 0.0 && !isRight(before[i], truth[i], tolerance))
            withoutWrong[i] = 0.0, anyWrong = true;
        anyRejected = anyRejected || (live[i] && isRight(before[i], truth[i], tolerance) && after[i] == kRejectedPick);
    }
    if (!anyWrong || !anyRejected)
        return 0;
    const std::vector<double> kept = validated(shot, withoutWrong);
    const std::vector<char> leads = rightPicksLead(shot, before, truth, tolerance);
    int count = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        count += live[i] && leads[i] && isRight(before[i], truth[i], tolerance) &&
                         after[i] == kRejectedPick && kept[i] != kRejectedPick
                     ? 1
                     : 0;
    return count;
}

}  // namespace verdict
