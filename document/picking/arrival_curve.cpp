#include "document/picking/arrival_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A point lies on the curve when its time is within the larger of 5 ms and
// 30 % of the curve's time there.
constexpr double kTolerance = 0.005;  // s
constexpr double kShare = 0.3;
// Stretches hold at least three points (the source counts for the first);
// the curve has at most four, and each one more costs half a point off the
// curve, so that no stretch is drawn through a few wrong picks.
constexpr std::size_t kStretchPoints = 3;
constexpr std::size_t kMostStretches = 4;
constexpr double kStretchCost = 0.5;
// Each stretch is a wave faster than the one before it (its slowness at most
// this share of the one before), as the head waves of layers faster with
// depth are.
constexpr double kSlowerAfter = 0.95;
// Stretches are straight waves of any speed (picks too slow for the shot
// are the validation's own to reject), and after the first one as fast as
// the ground may be: bedrock's head wave at 6000 m/s, a refractor dipping up
// faster still. Times that fall with offset are no wave's along a stretch
// (over a hill the picks are vouched for by their neighbours instead, see
// vouchByNeighbours): its slowness is not negative.
// The slowness of the fastest wave the validation accepts (kFastestVelocity,
// a line at exactly that kept despite rounding). The first stretch, the
// direct wave from the source, is no faster: along it offset over time is
// its speed, and every pick on a faster one would be rejected as too fast. A
// run of picks overtaking a slower line is taken for a head wave only at
// such a speed too: a burst that reaches the nearest receivers at one time
// lies on a flat line, and taken for a head wave it would cut the direct
// wave's stretch there and take the right picks beyond it off. A faster head
// wave does not cut the slower line; its picks draw a stretch of their own.
constexpr double kFastestAccepted = 1.0 / kFastestVelocity * 0.999;
constexpr std::size_t kFewest = 4;
// A pick this much early of a line is early enough to start a head wave's run
// that overtakes it (see overtakenAt), though the line's tolerance still holds
// it: near the crossover a head wave stays within 30 % of the slower wave for
// several receivers, while the run must also lie on a faster line of its own.
constexpr double kOvertakingLead = 0.003;  // s
// A point early of a line costs more than a late one (no wave comes before
// the first arrival, while a stronger later one is often picked), but less
// than two: two early picks of noise or a transient must not outweigh the
// run of right picks they would put off the curve (a slow first stretch a
// line through them would cut across).
constexpr double kEarlyMiss = 1.75;

constexpr double kInfinite = std::numeric_limits<double>::infinity();

struct Line {
    double slope = 0.0;
    double intercept = 0.0;
    double at(double x) const { return intercept + slope * x; }
};

double tolerance(double expected) { return std::max(kTolerance, kShare * std::abs(expected)); }

// How badly a point misses a line: its squared miss in tolerances, at most 1
// (a point off the curve costs 1 whatever its time), and kEarlyMiss times
// that for a point before the line.
double missCost(const CurvePoint& p, const Line& line)
{
    const double expected = line.at(p.offset);
    const double miss = (p.time - expected) / tolerance(expected);
    return std::min(miss * miss, 1.0) * (miss < 0.0 ? kEarlyMiss : 1.0);
}

struct Stretch {
    Line line;
    double cost = kInfinite;  // infinite when no wave could draw it
};

constexpr std::size_t kSource = std::numeric_limits<std::size_t>::max();

bool within(const CurvePoint& p, const Line& line)
{
    return std::abs(p.time - line.at(p.offset)) <= tolerance(line.at(p.offset));
}

Line lineThrough(const CurvePoint& a, const CurvePoint& b)
{
    Line line;
    line.slope = (b.time - a.time) / (b.offset - a.offset);
    line.intercept = a.time - line.slope * a.offset;
    return line;
}

// Where a head wave starts to arrive first it is barely early of the slower
// line, within its tolerance or on it, and only grows early of it receiver
// by receiver: the run [from, end) of clearly early points starts sooner,
// at the points before it that lie on the line through its first and last
// points and are not late of the slower line. A single early point draws no
// line and starts no sooner.
std::size_t runStart(const std::vector<CurvePoint>& points, const Line& line, std::size_t from, std::size_t end)
{
    if (end - from < 2 || !(points[end - 1].offset > points[from].offset))
        return from;
    const Line run = lineThrough(points[from], points[end - 1]);
    while (from > 0 && points[from - 1].time <= line.at(points[from - 1].offset) && within(points[from - 1], run))
        --from;
    return from;
}

// Calls each(from, end) for every longest run [from, end) of the m points
// in a row for which early holds.
template <class Early, class Each>
void forEachRun(std::size_t m, Early early, Each each)
{
    for (std::size_t k = 0; k < m;) {
        if (!early(k)) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < m && early(end))
            ++end;
        each(k, end);
        k = end;
    }
}

// Whether the head wave a run's line draws is seen ahead of the run wherever
// the slower wave's picks there deny it. A head wave comes first from where
// its line crosses the slower wave's on, so a pick of the slower wave
// between there and the run, later than the head's line by more than its
// tolerance, is one where the picker passed it over. A head wave many times
// weaker than the slower wave is passed over so, yet it also stands out
// somewhere ahead of the run: a point kOvertakingLead early of the slower
// line, as a run's points are, that the head's line holds. A burst that
// reaches a few receivers ahead of the slower wave draws a line as fast and
// as early, which no point ahead of it holds.
bool seenAheadOfRun(const std::vector<CurvePoint>& points, std::size_t from, const Line& head, const Line& slower)
{
    bool passedOver = false;
    for (std::size_t i = 0; i < from; ++i) {
        const double expected = head.at(points[i].offset);
        if (points[i].time < slower.at(points[i].offset) - kOvertakingLead && within(points[i], head))
            return true;
        if (within(points[i], slower) && points[i].time > expected + tolerance(expected))
            passedOver = true;
    }
    return !passedOver;
}

// Whether the points [from, end) are a head wave's run: kStretchPoints or
// more, on the line through the first and the last, which is faster than the
// slower wave, no faster than kFastestVelocity and meets offset 0 after the
// source, as the head wave of a faster layer does, and seen ahead of the run
// where it must be (seenAheadOfRun).
bool headWaveRun(const std::vector<CurvePoint>& points, std::size_t from, std::size_t end, const Line& slower,
                 Line& head)
{
    if (end - from < kStretchPoints || !(points[end - 1].offset > points[from].offset))
        return false;
    head = lineThrough(points[from], points[end - 1]);
    if (!(head.slope >= kFastestAccepted && head.slope <= kSlowerAfter * slower.slope && head.intercept >= 0.0))
        return false;
    for (std::size_t i = from; i < end; ++i)
        if (!within(points[i], head))
            return false;
    return seenAheadOfRun(points, from, head, slower);
}

// Where a line is overtaken by a head wave and then holds points again: a
// run of kStretchPoints or more points in a row, early of the line (off it,
// or kOvertakingLead early, and the points just before that start it, see
// runStart), that are a head wave's run (headWaveRun). Points the line holds
// beyond such a run are a later, slower wave picked where it is no longer
// the first arrival: no stretch that starts before the run ends follows the
// line past it, neither one holding points on both sides of the run nor one
// that starts within it (missing the run's first picks as early and taking
// the slower wave beyond). (Noise picks early of a line in a row seldom lie on a line of
// their own; where they do, the stretch is cut at them and the picks beyond
// may be judged against a shorter curve.)
std::vector<std::size_t> overtakenAt(const std::vector<CurvePoint>& points, const Line& line)
{
    const std::size_t m = points.size();
    std::vector<std::size_t> overtaken(m + 1, m);
    auto early = [&](std::size_t k) {
        const double expected = line.at(points[k].offset);
        return points[k].time < expected - kOvertakingLead || (!within(points[k], line) && points[k].time < expected);
    };
    forEachRun(m, early, [&](std::size_t k, std::size_t end) {
        const std::size_t start = runStart(points, line, k, end);
        Line head;
        if (!headWaveRun(points, start, end, line, head))
            return;
        std::size_t after = end;
        while (after < m && !within(points[after], line))
            ++after;
        if (after < m)
            for (std::size_t from = 0; from < end; ++from)
                overtaken[from] = std::min(overtaken[from], after);
    });
    return overtaken;
}

// Every stretch [from, to) of the points (the first one also through the
// source), each fitted with the line its points miss least, of the lines
// through two of its points or through the source and one of them. Of two
// lines the picks follow, that with the earlier times wins unless the later
// one holds clearly more of them, since a picker misses an arrival by taking
// a later, stronger one far more often than by taking noise before it, and
// picks in line ahead of a line are its first arrival.
// Each candidate line is worked out once, with the running sum of what the
// points miss it by, so that its cost over any stretch is one subtraction,
// and offered to every stretch it may follow; of lines the points miss
// alike, the first one offered stays.
std::vector<std::vector<Stretch>> fitStretches(const std::vector<CurvePoint>& points)
{
    const std::size_t m = points.size();
    std::vector<std::vector<Stretch>> stretch(m + 1, std::vector<Stretch>(m + 1));
    const CurvePoint source{0.0, 0.0};
    std::vector<double> cost(m + 1, 0.0);  // cost[k]: what points [0, k) miss the line by
    auto offer = [&](std::size_t first, std::size_t last) {
        const CurvePoint a = first == kSource ? source : points[first];
        const CurvePoint& b = points[last];
        if (!(b.offset > a.offset))
            return;
        Line line;
        line.slope = (b.time - a.time) / (b.offset - a.offset);
        if (line.slope < 0.0)
            return;
        line.intercept = a.time - line.slope * a.offset;
        for (std::size_t k = 0; k < m; ++k)
            cost[k + 1] = cost[k] + missCost(points[k], line);
        // overtaken[from]: the first point the line holds again past a head
        // wave that overtakes it in a run ending after from (see
        // overtakenAt); no stretch [from, to) reaching past it follows the
        // line.
        const std::vector<std::size_t> overtaken = overtakenAt(points, line);
        // The stretches holding both points it passes through.
        const std::size_t lastFrom = first == kSource ? 0 : first;
        for (std::size_t from = 0; from <= lastFrom; ++from) {
            // The first stretch starts at the source. A last one after it is a
            // head wave, whose line meets offset 0 after the source: a line
            // meeting it before, as far wrong picks of a later, slower wave
            // draw one to the end of the side, could never follow the
            // stretches before it (each faster than the one before, from the
            // source), yet as the cheapest it would hide the head wave the
            // stretch holds. Where a last layer's picks do meet offset 0 more
            // than 5 ms early, the curve ends with the stretch before and
            // judges them by it. A middle stretch keeps its cheapest line:
            // there a few noise picks draw such lines, and head-wave lines in
            // their place let the curve bend through wrong picks.
            if (from == 0 && (std::abs(line.intercept) > kTolerance || line.slope < kFastestAccepted))
                continue;
            const double atSource = from == 0 ? missCost(source, line) : 0.0;
            for (std::size_t to = last + 1; to <= m && to <= overtaken[from]; ++to) {
                if (from != 0 && to == m && line.intercept < -kTolerance)
                    continue;
                const double c = cost[to] - cost[from] + atSource;
                if (c < stretch[from][to].cost)
                    stretch[from][to] = {line, c};
            }
        }
    };
    for (std::size_t j = 0; j < m; ++j) {
        offer(kSource, j);
        for (std::size_t i = 0; i < j; ++i)
            offer(i, j);
    }
    // Stretches hold kStretchPoints points at least, the source counted.
    for (std::size_t from = 0; from < m; ++from)
        for (std::size_t to = from + 1; to <= m && to - from + (from == 0 ? 1 : 0) < kStretchPoints; ++to)
            stretch[from][to] = Stretch{};
    return stretch;
}

double median(std::vector<double>& values)
{
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : 0.5 * (values[m - 1] + values[m]);
}

// Siegel's repeated-median line through points: for each point the median
// slope to the others, the median of those, then the median intercept.
Line repeatedMedian(const std::vector<CurvePoint>& points)
{
    std::vector<double> slopes;
    for (const CurvePoint& a : points) {
        std::vector<double> fromA;
        for (const CurvePoint& b : points)
            if (b.offset != a.offset)
                fromA.push_back((b.time - a.time) / (b.offset - a.offset));
        if (!fromA.empty())
            slopes.push_back(median(fromA));
    }
    Line line;
    if (slopes.empty())
        return line;
    line.slope = median(slopes);
    std::vector<double> intercepts;
    for (const CurvePoint& p : points)
        intercepts.push_back(p.time - line.slope * p.offset);
    line.intercept = median(intercepts);
    return line;
}

// The line a chosen stretch [from, to) is judged by: the repeated median of
// the points that lie on the line it was chosen with (and of the source for
// the first). The chosen line leans towards a wrong pick just out of
// tolerance, which it then seems to hold; the median of the others does not.
// Where a stretch's times bend (the velocity falling along the line), its
// refit leans towards the part that holds most points and may miss the
// source or the picks at the other end; those lie between their neighbours
// on the curve (see vouchByNeighbours).
Line refitOf(const std::vector<CurvePoint>& points, std::size_t from, std::size_t to, const Line& chosen)
{
    std::vector<CurvePoint> on;
    if (from == 0)
        on.push_back({0.0, 0.0});
    for (std::size_t i = from; i < to; ++i)
        if (within(points[i], chosen))
            on.push_back(points[i]);
    return on.size() < kStretchPoints ? chosen : repeatedMedian(on);
}

// Whether a point of a stretch lies on it: within tolerance of its refitted
// line, or, where the refit made the line slower, early of it and within
// tolerance of the line it was chosen with. A chosen line faster than the
// picks most of the stretch follow leans towards picks early of them along
// it: where a faster wave starts to arrive first, as the head wave does
// before the curve's next stretch could take it, or where a stretch runs on
// through picks of the later, slower wave. Those early picks are first
// arrivals; the refit on the slower majority would take them off. This
// assumes early picks a faster line holds come from a faster wave; early
// noise picks the chosen line leans to stay on as well, while a lone early
// pick a refit makes a faster line drop is still off.
bool liesOn(const CurvePoint& p, const Line& refit, const Line& chosen)
{
    if (within(p, refit))
        return true;
    return refit.slope > chosen.slope && p.time < refit.at(p.offset) && within(p, chosen);
}

// Two stretches join when their lines give times within tolerance of each
// other halfway between the last point of the one and the first of the next.
bool joined(const Line& a, const Line& b, double lastOffset, double nextOffset)
{
    const double x = 0.5 * (lastOffset + nextOffset);
    return std::abs(a.at(x) - b.at(x)) <= tolerance(0.5 * (a.at(x) + b.at(x)));
}

// Whether a stretch [from, to) after a slower one, on a faster line, is a
// burst rather than a head wave: past the last point its line holds, the
// points fall back onto the slower line, as a head wave's never do by
// themselves, and its points either stand clear of the slower line's
// tolerance at fewer than two receivers (a single point draws no wave of its
// own) or are denied by the slower wave's picks ahead of them
// (seenAheadOfRun). Where a head wave is passed over beyond its run, it
// still stands out of the slower wave along the run and is seen ahead of it.
bool fallsBackOntoSlower(const std::vector<CurvePoint>& points, std::size_t from, std::size_t to, const Line& slower,
                         const Line& faster)
{
    std::size_t lastHeld = to;
    for (std::size_t i = from; i < to; ++i)
        if (within(points[i], faster))
            lastHeld = i;
    if (lastHeld >= to - 1)
        return false;
    for (std::size_t i = lastHeld + 1; i < to; ++i)
        if (!within(points[i], slower) || within(points[i], faster))
            return false;
    std::size_t clear = 0;        // points early of the slower line's tolerance
    std::size_t firstEarly = to;  // the first point early of the slower line that the faster one holds
    for (std::size_t i = from; i < to; ++i) {
        const bool early = points[i].time < slower.at(points[i].offset);
        if (early && !within(points[i], slower))
            ++clear;
        if (firstEarly == to && early && within(points[i], faster))
            firstEarly = i;
    }
    return clear < 2 || !seenAheadOfRun(points, firstEarly, faster, slower);
}

// A stretch of the cheapest curve: its points, the line it was chosen with
// and the line it is judged by.
struct Chosen {
    std::size_t from, to;
    Line line, judgedBy;
};

// The cheapest curve through the points (at least kFewest, at most
// kMostFitted), stretch by stretch from the source; empty when none can be
// drawn.
std::vector<Chosen> cheapestCurve(const std::vector<CurvePoint>& points)
{
    const std::size_t m = points.size();
    // Every stretch [a, b) fitted once.
    const std::vector<std::vector<Stretch>> stretch = fitStretches(points);
    // best[k][a][b]: the least cost of k + 1 joined stretches covering [0, b),
    // the last one [a, b).
    struct Best {
        double cost = kInfinite;
        std::size_t previous = 0;  // start of the stretch before [a, b)
    };
    std::vector<std::vector<std::vector<Best>>> best(
        kMostStretches, std::vector<std::vector<Best>>(m + 1, std::vector<Best>(m + 1)));
    for (std::size_t b = 1; b <= m; ++b)
        best[0][0][b].cost = stretch[0][b].cost;
    for (std::size_t k = 1; k < kMostStretches; ++k)
        for (std::size_t a = 1; a < m; ++a)
            for (std::size_t b = a + 1; b <= m; ++b) {
                const Stretch& last = stretch[a][b];
                if (!std::isfinite(last.cost))
                    continue;
                for (std::size_t p = 0; p < a; ++p) {
                    const Best& before = best[k - 1][p][a];
                    const Line& previous = stretch[p][a].line;
                    if (!std::isfinite(before.cost) || last.line.slope > kSlowerAfter * previous.slope ||
                        !joined(previous, last.line, points[a - 1].offset, points[a].offset))
                        continue;
                    // A burst at a few receivers draws no stretch of its own
                    // (checked last: it reads the stretch's points).
                    const double cost = before.cost + last.cost + kStretchCost;
                    if (cost < best[k][a][b].cost && !fallsBackOntoSlower(points, a, b, previous, last.line))
                        best[k][a][b] = {cost, p};
                }
            }
    double cheapest = kInfinite;
    std::size_t bestK = 0, bestA = 0;
    for (std::size_t k = 0; k < kMostStretches; ++k)
        for (std::size_t a = 0; a < m; ++a)
            if (best[k][a][m].cost < cheapest) {
                cheapest = best[k][a][m].cost;
                bestK = k;
                bestA = a;
            }
    std::vector<Chosen> curve;
    if (!std::isfinite(cheapest))
        return curve;
    for (std::size_t k = bestK, a = bestA, b = m;; --k) {
        curve.push_back({a, b, stretch[a][b].line, stretch[a][b].line});
        if (k == 0)
            break;
        const std::size_t previous = best[k][a][b].previous;
        b = a;
        a = previous;
    }
    std::reverse(curve.begin(), curve.end());
    for (Chosen& chosen : curve)
        chosen.judgedBy = refitOf(points, chosen.from, chosen.to, chosen.line);
    return curve;
}

// A side of more distinct picks than this is fitted on an even selection of
// them (the fit takes time growing with the fourth power of their number,
// and memory with the square); every pick is then judged by the lines of the
// stretch the nearest selected pick before it lies in, by the same rules. A
// pick given twice (two receivers at one offset picked alike) tells nothing
// more and is fitted once.
constexpr std::size_t kMostFitted = 128;

// Per point, the stretch of the curve it is judged by.
std::vector<Chosen> stretchOfEachPoint(const std::vector<CurvePoint>& points)
{
    const std::size_t m = points.size();
    std::vector<std::size_t> distinct;  // per point, the index of its distinct pick
    std::vector<CurvePoint> picks;
    for (std::size_t i = 0; i < m; ++i) {
        if (picks.empty() || points[i].offset != picks.back().offset || points[i].time != picks.back().time)
            picks.push_back(points[i]);
        distinct.push_back(picks.size() - 1);
    }
    const std::size_t n = picks.size();
    std::vector<CurvePoint> selection;
    std::vector<std::size_t> from;
    for (std::size_t k = 0; k < std::min(n, kMostFitted); ++k) {
        from.push_back(n > kMostFitted ? k * (n - 1) / (kMostFitted - 1) : k);
        selection.push_back(picks[from.back()]);
    }
    std::vector<Chosen> each;
    if (selection.size() < kFewest)
        return each;
    const std::vector<Chosen> curve = cheapestCurve(selection);
    if (curve.empty())
        return each;
    std::size_t nearest = 0, k = 0;
    for (std::size_t i = 0; i < m; ++i) {
        while (nearest + 1 < from.size() && from[nearest + 1] <= distinct[i])
            ++nearest;
        while (curve[k].to <= nearest)
            ++k;
        each.push_back(curve[k]);
    }
    return each;
}

// Where the ground is not flat layers, the curve's straight stretches cannot
// follow the picks everywhere: over a hill the times fall with offset, where
// the velocity falls along the line they bend slower, and the stretches cut
// the bends, or miss the side's last picks. A pick off the curve still lies
// on the side's arrivals when it lies within the curve's tolerance of the
// line through its two nearest neighbours on the curve: one on each side of
// it (the source before the first), or, past the curve's last pick, the two
// before it. First arrivals change smoothly from receiver to receiver
// whatever the ground, while a wrong pick jumps off its neighbours. This
// assumes the picks on the curve are right. The line that vouches for a pick
// is the curve there.
void vouchByNeighbours(const std::vector<CurvePoint>& points, ArrivalCurve& curve)
{
    const std::vector<char> onCurve = curve.on;
    const std::size_t m = points.size();
    const CurvePoint source{0.0, 0.0};
    for (std::size_t i = 0; i < m; ++i) {
        if (onCurve[i])
            continue;
        std::vector<CurvePoint> before;  // the nearest first
        for (std::size_t j = i; j-- > 0 && before.size() < 2;)
            if (onCurve[j] && points[j].offset < points[i].offset &&
                (before.empty() || points[j].offset < before.back().offset))
                before.push_back(points[j]);
        if (before.size() < 2)
            before.push_back(source);
        std::size_t after = i + 1;
        while (after < m && !(onCurve[after] && points[after].offset > points[i].offset))
            ++after;
        if (after == m && before.size() < 2)
            continue;
        const Line line = after < m ? lineThrough(before[0], points[after]) : lineThrough(before[1], before[0]);
        curve.on[i] = within(points[i], line) ? 1 : 0;
        if (curve.on[i]) {
            curve.expected[i] = line.at(points[i].offset);
            curve.slowness[i] = line.slope;
        }
    }
}
// A run of kStretchPoints picks or more in a row, off the curve and early of
// it, that is a head wave's run (headWaveRun), faster than the curve there,
// is a head wave the curve missed: where the direct wave stands many times
// over a weak head wave, its picks on the far receivers draw a straight line
// of their own, which holds more picks than the head wave's. The run's
// picks, and every pick off the curve and early of it within the run's
// line, lie on the side's arrivals; a pick later than that line by more
// than its tolerance, nearer the source or farther, is no first arrival,
// however coherent the picks of its wave: the faster wave reaches it first.
void followHeadWaveRuns(const std::vector<CurvePoint>& points, ArrivalCurve& curve)
{
    const std::size_t m = points.size();
    auto early = [&](std::size_t k) { return !curve.on[k] && points[k].time < curve.expected[k]; };
    std::vector<Line> heads;
    forEachRun(m, early, [&](std::size_t k, std::size_t end) {
        // The curve's stretch where the run starts, as a line.
        const Line slower{curve.slowness[k], curve.expected[k] - curve.slowness[k] * points[k].offset};
        Line head;
        if (headWaveRun(points, k, end, slower, head))
            heads.push_back(head);
    });
    for (const Line& head : heads)
        for (std::size_t i = 0; i < m; ++i) {
            const double expected = head.at(points[i].offset);
            if (!curve.on[i] && points[i].time < curve.expected[i] && within(points[i], head)) {
                curve.on[i] = 1;
                curve.expected[i] = expected;
                curve.slowness[i] = head.slope;
            } else if (points[i].time > expected + tolerance(expected)) {
                curve.on[i] = 0;
            }
        }
}

}  // namespace

ArrivalCurve fitArrivalCurve(const std::vector<CurvePoint>& points)
{
    const std::size_t m = points.size();
    ArrivalCurve curve;
    curve.on.assign(m, 1);
    if (m < kFewest)
        return curve;
    const std::vector<Chosen> each = stretchOfEachPoint(points);
    if (each.empty())
        return curve;
    curve.expected.assign(m, 0.0);
    curve.slowness.assign(m, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        curve.expected[i] = each[i].judgedBy.at(points[i].offset);
        curve.slowness[i] = each[i].judgedBy.slope;
        curve.on[i] = liesOn(points[i], each[i].judgedBy, each[i].line) ? 1 : 0;
    }
    vouchByNeighbours(points, curve);
    followHeadWaveRuns(points, curve);
    return curve;
}
