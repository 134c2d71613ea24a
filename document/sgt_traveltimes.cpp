// The measurements of a ".sgt" file as shots on spreads. A source point is a
// shot, the receiver points it has times for are its receivers. The file
// does not say which shots were recorded on one spread: shots whose
// receivers lie within the stretch of line of a shot reaching further share
// its spread, which holds the receivers of them all, so a receiver without a
// time (the one a shot stands on, a far one not picked) is a receiver not
// picked. Spreads that roll along the line overlap but stay apart.

#include <algorithm>
#include <iterator>
#include <map>

#include "document/sgt_file.h"
#include "document/traveltime_readers.h"

namespace {

using PointSet = std::vector<int>;  // point indexes, ascending

struct Stretch {
    double first = 0.0;
    double last = 0.0;
    bool holds(const Stretch& other) const { return first <= other.first && other.last <= last; }
};

// The spread of each set of receivers; spreads are made from the sets that
// reach furthest first, each holding the receivers of the sets within it.
std::vector<std::size_t> spreadOfEachSet(const std::vector<PointSet>& sets, const std::vector<Pos2d>& points,
                                         std::vector<PointSet>& spreads)
{
    std::vector<Stretch> stretches;
    for (const PointSet& set : sets) {
        Stretch stretch{points[std::size_t(set.front())].x, points[std::size_t(set.front())].x};
        for (int point : set) {
            stretch.first = std::min(stretch.first, points[std::size_t(point)].x);
            stretch.last = std::max(stretch.last, points[std::size_t(point)].x);
        }
        stretches.push_back(stretch);
    }
    std::vector<std::size_t> widestFirst(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i)
        widestFirst[i] = i;
    std::stable_sort(widestFirst.begin(), widestFirst.end(), [&](std::size_t a, std::size_t b) {
        const double wa = stretches[a].last - stretches[a].first, wb = stretches[b].last - stretches[b].first;
        return wa != wb ? wa > wb : sets[a].size() > sets[b].size();
    });
    std::vector<Stretch> spreadStretches;
    std::vector<std::size_t> spreadOf(sets.size());
    for (std::size_t i : widestFirst) {
        std::size_t s = 0;
        while (s < spreads.size() && !spreadStretches[s].holds(stretches[i]))
            ++s;
        spreadOf[i] = s;
        if (s == spreads.size()) {
            spreads.push_back(sets[i]);
            spreadStretches.push_back(stretches[i]);
            continue;
        }
        PointSet joined;
        std::set_union(spreads[s].begin(), spreads[s].end(), sets[i].begin(), sets[i].end(),
                       std::back_inserter(joined));
        spreads[s] = std::move(joined);
    }
    return spreadOf;
}

}  // namespace

int readSgtTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations, std::string& error)
{
    shots.clear();
    spreads.clear();
    locations.clear();
    SgtData data;
    if (!readSgt(path, data, error))
        return 1;

    // Shots in the order their sources first appear, each with its receivers' times.
    std::vector<int> sources;
    std::map<int, std::size_t> shotOfSource;
    std::vector<std::map<int, double>> timesOf;
    for (const SgtMeasurement& m : data.measurements) {
        const auto [found, isNew] = shotOfSource.emplace(m.source, sources.size());
        if (isNew) {
            sources.push_back(m.source);
            timesOf.emplace_back();
        }
        timesOf[found->second][m.receiver] = m.time;
    }

    // Receivers along the line; a spread is a list in x order.
    const auto alongTheLine = [&](int a, int b) {
        const Pos2d& pa = data.points[static_cast<std::size_t>(a)];
        const Pos2d& pb = data.points[static_cast<std::size_t>(b)];
        return pa.x != pb.x ? pa.x < pb.x : pa.z != pb.z ? pa.z < pb.z : a < b;
    };
    std::vector<PointSet> receiverSets;
    for (const auto& times : timesOf) {
        PointSet set;
        for (const auto& [receiver, time] : times)
            set.push_back(receiver);
        receiverSets.push_back(std::move(set));
    }
    std::vector<PointSet> spreadSets;
    const std::vector<std::size_t> spreadOfShot = spreadOfEachSet(receiverSets, data.points, spreadSets);

    // Spreads numbered in the order of their first shot.
    std::vector<int> spreadNumber(spreadSets.size(), -1);
    std::vector<PointSet> receiversOfSpread;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        int& number = spreadNumber[spreadOfShot[k]];
        if (number < 0) {
            number = static_cast<int>(spreads.size());
            PointSet receivers = spreadSets[spreadOfShot[k]];
            std::sort(receivers.begin(), receivers.end(), alongTheLine);
            GeophoneString spread;
            for (int point : receivers)
                spread.push_back(data.points[static_cast<std::size_t>(point)]);
            spreads.push_back(std::move(spread));
            receiversOfSpread.push_back(std::move(receivers));
        }

        ShotTimes shot;
        shot.spreadIndex = number;
        shot.shotIndex = static_cast<int>(k);
        shot.position = data.points[static_cast<std::size_t>(sources[k])];
        for (int receiver : receiversOfSpread[static_cast<std::size_t>(number)]) {
            const auto time = timesOf[k].find(receiver);
            shot.times.push_back(time == timesOf[k].end() ? kNeverPicked : time->second);
        }
        locations.push_back({shot.position.x, shot.position.z, std::string()});
        shots.push_back(std::move(shot));
    }
    return 0;
}

int readSgtTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations)
{
    std::string error;
    return readSgtTravelTimes(path, shots, spreads, locations, error);
}
