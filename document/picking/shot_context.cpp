#include "document/picking/shot_context.h"

#include <algorithm>
#include <cmath>

#include "document/picking/hum_removal.h"
#include "document/picking/picking_trace.h"
#include "document/picking/trace_silence.h"

namespace {

// A stretch before the fastest wave tells something when it holds this many
// samples.
constexpr std::size_t kEvidence = 8;
// A transient stands this many noise deviations clear of the noise.
constexpr double kTransientOverNoise = 6.0;
// Traces share a transient when their loud stretches start this close in
// time; at least two traces, and a quarter of those that could show it,
// must. A trace's loud samples less than the detector's window apart are one
// loud stretch (the lobes of one oscillation).
constexpr double kShareSeconds = 0.00025;
constexpr std::size_t kSharingTraces = 2;
constexpr double kSharingShare = 0.25;
// The shot holds noise when several traces (two at least: one may be odd),
// and a third of those that can tell, show it before the fastest wave, or
// when several of its traces that start silent give way to noise, three
// times as many as give way to an arrival. It holds none when no trace shows
// noise there and more of the traces that start silent give way to an
// arrival than to noise.
constexpr std::size_t kNoisyTraces = 2;
constexpr double kNoisyShare = 1.0 / 3.0;
constexpr std::size_t kMuteMajority = 3;
// The shot's traces share a machine's hum (or the mains') when at least
// three of them show it over two of its periods at least (half what one
// trace alone needs: a few cycles of low-frequency noise look like a sine on
// one trace, not at one frequency on several), at the frequency the longest
// stretch tells, as closely as their own stretch can tell (kHumResolution:
// one machine runs at one speed).
constexpr std::size_t kHummingTraces = 3;
constexpr double kShotHumPeriods = 2.0;

struct Evidence {
    bool tells = false;       // the stretch before the fastest wave holds enough heard samples
    bool noisy = false;       // its heard samples vary
    // Its stretches of samples far out of its noise: from, to (s).
    std::vector<std::pair<double, double>> loud;
};

Evidence evidenceOf(const ShotTrace& trace)
{
    Evidence e;
    const std::vector<double>& s = *trace.samples;
    const std::size_t end = std::min(trace.earliest, s.size());
    if (end < kEvidence || !(trace.dt > 0.0))
        return e;
    // Silence tells nothing: a trace without noise and a muted one are both
    // silent there. Nor does what follows a silence the record starts with:
    // over ground faster than the fastest wave assumed here (bedrock), a
    // far trace without noise leaves its silence at its first arrival before
    // the stretch ends; how a silence ends is told apart (beforeFirstRise).
    const std::vector<char> silent = silentRuns(s, trace.dt);
    if (silent[0])
        return e;
    // Bad samples (trace_silence.h) are no noise and no transient.
    const double absurd = absurdLevel(s);
    auto bad = [absurd](double v) { return !(std::abs(v) <= absurd); };
    std::vector<double> heard;
    for (std::size_t k = 0; k < end; ++k)
        if (!silent[k] && !bad(s[k]))
            heard.push_back(s[k]);
    if (heard.size() < kEvidence)
        return e;
    e.tells = true;
    const auto [low, high] = std::minmax_element(heard.begin(), heard.end());
    e.noisy = *low != *high;
    if (!e.noisy)
        return e;
    const double zero = picking::median(heard);
    std::vector<double> deviations;
    for (double v : heard)
        deviations.push_back(std::abs(v - zero));
    const double sigma = std::max(1.4826 * picking::median(deviations), 0.5 * picking::smallestStep(heard));
    for (std::size_t k = 0; k < end; ++k) {
        if (silent[k] || bad(s[k]) || !(std::abs(s[k] - zero) > kTransientOverNoise * sigma))
            continue;
        const double t = trace.delay + static_cast<double>(k) * trace.dt;
        if (e.loud.empty() || t - e.loud.back().second > picking::kWindowSeconds)
            e.loud.push_back({t, t});
        else
            e.loud.back().second = t;
    }
    return e;
}

// The frequency of the hum (a machine's or the mains') the traces show in
// the noise before their first rise, when they agree on one; 0 when too few show one, or when
// they differ (hum of several machines, or no hum at all): each trace is then
// rid of hum on its own, as where no trace holds noise long enough.
double sharedHumHz(const std::vector<MachineHum>& traceHums)
{
    std::vector<MachineHum> hums;
    for (const MachineHum& hum : traceHums)
        if (hum.hz > 0.0)
            hums.push_back(hum);
    if (hums.empty())
        return 0.0;
    const MachineHum longest =
        *std::max_element(hums.begin(), hums.end(), [](const MachineHum& a, const MachineHum& b) { return a.seconds < b.seconds; });
    std::size_t agreeing = 0;
    for (const MachineHum& hum : hums)
        agreeing += std::abs(hum.hz - longest.hz) <= kHumResolution / hum.seconds ? 1 : 0;
    if (agreeing < kHummingTraces)
        return 0.0;
    return longest.hz;
}

struct Loud {
    double from, to;  // s
    std::size_t trace;
};

// The traces whose stretch before the fastest wave covers time t.
std::size_t tracesCovering(const std::vector<ShotTrace>& traces, const std::vector<Evidence>& evidence, double t)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < traces.size(); ++i)
        if (evidence[i].noisy && t >= traces[i].delay &&
            t < traces[i].delay + static_cast<double>(traces[i].earliest) * traces[i].dt)
            ++count;
    return count;
}

}  // namespace

ShotContext shotContext(const std::vector<ShotTrace>& traces)
{
    ShotContext context;
    std::vector<Evidence> evidence;
    std::size_t telling = 0, noisy = 0;
    std::vector<Loud> loud;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        evidence.push_back(traces[i].samples ? evidenceOf(traces[i]) : Evidence{});
        telling += evidence.back().tells ? 1 : 0;
        noisy += evidence.back().noisy ? 1 : 0;
        for (const auto& [from, to] : evidence.back().loud)
            loud.push_back({from, to, i});
    }
    // The traces that start silent: how they leave their silence; and the
    // hum in the noise before each trace's first rise.
    std::size_t intoNoise = 0, intoArrival = 0;
    std::vector<MachineHum> hums;
    for (const ShotTrace& trace : traces) {
        if (!trace.samples || !(trace.dt > 0.0))
            continue;
        const BeforeFirstRise before = beforeFirstRise(*trace.samples, trace.dt, trace.earliest, kShotHumPeriods);
        intoNoise += before.silenceEnd == SilenceEnd::Noise ? 1 : 0;
        intoArrival += before.silenceEnd == SilenceEnd::Arrival ? 1 : 0;
        hums.push_back(before.hum);
    }
    if ((noisy >= kNoisyTraces && static_cast<double>(noisy) >= kNoisyShare * static_cast<double>(telling)) ||
        (intoNoise >= kNoisyTraces && intoNoise >= kMuteMajority * intoArrival))
        context.noise = ShotNoise::Present;
    else if (noisy == 0 && intoArrival > intoNoise)
        context.noise = ShotNoise::Absent;

    context.humHz = sharedHumHz(hums);

    // Loud stretches that start close in time. A transient of the recording
    // (the trigger's cross-feed, a knock on the cable) starts at one instant
    // on every trace that shows it; a wave crossing the spread (over ground
    // faster than the fastest wave assumed here) starts later on each trace
    // further out, however much its loud stretches overlap.
    std::sort(loud.begin(), loud.end(), [](const Loud& a, const Loud& b) { return a.from < b.from; });
    for (std::size_t a = 0; a < loud.size();) {
        std::size_t b = a + 1;
        double end = loud[a].to;
        while (b < loud.size() && loud[b].from - loud[b - 1].from <= kShareSeconds)
            end = std::max(end, loud[b++].to);
        std::vector<std::size_t> sharing;
        for (std::size_t k = a; k < b; ++k)
            sharing.push_back(loud[k].trace);
        std::sort(sharing.begin(), sharing.end());
        sharing.erase(std::unique(sharing.begin(), sharing.end()), sharing.end());
        const double covering = static_cast<double>(tracesCovering(traces, evidence, loud[a].from));
        if (sharing.size() >= kSharingTraces && static_cast<double>(sharing.size()) >= kSharingShare * covering)
            context.transients.push_back({loud[a].from - kShareSeconds, end + kShareSeconds});
        a = b;
    }
    return context;
}

TraceContext traceContext(const ShotContext& shot, const ShotTrace& trace)
{
    TraceContext context;
    context.earliest = trace.earliest;
    context.shotNoise = shot.noise;
    context.shotHumHz = shot.humHz;
    if (!trace.samples || shot.transients.empty() || !(trace.dt > 0.0))
        return context;
    const std::size_t n = trace.samples->size();
    context.noArrival.assign(n, 0);
    for (const auto& [from, to] : shot.transients)
        for (std::size_t k = 0; k < n; ++k) {
            const double t = trace.delay + static_cast<double>(k) * trace.dt;
            if (t >= from && t <= to)
                context.noArrival[k] = 1;
        }
    return context;
}
