#pragma once
// What the traces of one shot tell about each of them before it is picked.
// Every trace holds a stretch before the fastest wave the validation accepts
// could reach its receiver (offset / 4500 m/s): there it records only noise,
// anything else the recorder itself put there, and over faster ground
// (bedrock) the far traces' first arrival; a trace without noise leaves its
// silence there at that arrival, so a stretch that starts silent tells
// nothing of noise. From those stretches:
// - transients that several traces share at one time (cross-feed of the
//   trigger, a knock on the cable) are no arrival on any trace, the near
//   ones included, where an arrival could come that early;
// - whether the shot's traces hold noise at all: in a shot without noise a
//   trace leaves its silence at its first arrival, in a noisy shot a silence
//   is a mute and noise follows it;
// - and, from the noise before each trace's first rise, the frequency of a
//   machine's hum (a generator's, a pump's) or the mains': one machine hums
//   at one frequency on every trace, so the far traces, whose noise lasts
//   long enough to tell a machine's sine from low-frequency noise, tell it to
//   the near ones, whose noise does not; their hum's amplitude and phase are
//   still fitted trace by trace.

#include <cstddef>
#include <utility>
#include <vector>

#include "document/picking/onset_picking.h"

struct ShotTrace {
    const std::vector<double>* samples = nullptr;
    double dt = 0.0;          // s
    double delay = 0.0;       // s, time of the first sample
    std::size_t earliest = 0;  // samples before the fastest wave could reach the receiver
};

struct ShotContext {
    ShotNoise noise = ShotNoise::Unknown;
    std::vector<std::pair<double, double>> transients;  // [from, to] in s, shared by several traces
    double humHz = 0.0;  // the hum (a machine's or the mains') the traces share, 0 when none
};

ShotContext shotContext(const std::vector<ShotTrace>& traces);

// The context of one trace of the shot: its earliest sample, and its samples
// that fall within a shared transient.
TraceContext traceContext(const ShotContext& shot, const ShotTrace& trace);
