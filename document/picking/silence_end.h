#pragma once
// A rise straight out of silence, with nothing heard before it, is one of two
// things: the first arrival of a trace without noise leaving its silence, or
// the noise behind a mute (zeroed first samples), the first arrival coming
// later out of that noise. The shot tells which (shot_context.h): its traces
// hold noise before their arrivals, or those that start silent give way to
// noise; each trace's own stretch after its silence casts a vote.

#include <cstddef>

#include "document/picking/onset_detection.h"
#include "document/picking/picking_trace.h"

namespace picking {

// How a trace leaves the silence it starts in, from heardFrom on: into noise
// when the stretch after it looks like noise (see silence_end.cpp) up to
// shortly before the first stretch that rises far above it; into an arrival
// when it does not, or when nothing after it rises far above it; Unknown when
// the stretch before such a rise is too short to tell.
SilenceEnd silenceEndAt(const Trace& t, std::size_t heardFrom);

// A rise with nothing heard before it: in a shot whose traces hold noise, the
// noise behind a mute, and the first arrival is looked for against that
// noise; else the first arrival leaving the silence (onset: the first heard
// sample). Rises with noise before them are returned as they are.
Rise outOfSilence(const Trace& t, Rise rise, ShotNoise shotNoise);

}  // namespace picking
