#pragma once
// Writing an edited survey geometry (spreads, trace sets, shots) back into the
// document, with the per-shot lists that must follow the shots.

#include <vector>

#include "records.h"

class Logger;
class TomoDocument;

// The attenuation records after a geometry edit: one per shot, in shot order.
// origins[i] is the index that shot i had before the edit, -1 for a shot the
// edit added. Kept records get the shot's spread, trace set and position, and
// their receivers (when they held any) from the spread; an added shot gets a
// fresh record. No records before the edit: none after it either.
std::vector<AttenuationRecord> alignAttenuationRecords(const std::vector<AttenuationRecord>& before,
                                                       const std::vector<int>& origins,
                                                       const std::vector<TravelTimeRecord>& shots,
                                                       const std::vector<GeophoneString>& spreads, Logger* logger);

// A trace set's headers without its samples: what an editor of the geometry
// shows (file names, wave types, positions) at a fraction of the memory.
TraceSet traceSetHeaders(const TraceSet& set);

// The trace sets after an edit of headers-only copies: edited[i] came from
// given[origins[i]], or was added by the edit when origins[i] is -1 (it then
// holds its samples). Kept sets are taken from given, samples and all.
std::vector<TraceSet> keptTraceSets(std::vector<TraceSet> given, std::vector<TraceSet> edited,
                                    const std::vector<int>& origins);

bool sameSpreads(const std::vector<GeophoneString>& a, const std::vector<GeophoneString>& b);
// Same spread, trace set, position and picks, shot by shot.
bool sameShots(const std::vector<TravelTimeRecord>& a, const std::vector<TravelTimeRecord>& b);

// Replaces the document's spreads, trace sets and shots (in that order) by the
// edited lists and aligns its attenuation records. Returns true when the shots
// or the spreads differ from what the document held.
bool applyGeometryEdit(TomoDocument& document, std::vector<GeophoneString> spreads, std::vector<TraceSet> traceSets,
                       std::vector<TravelTimeRecord> shots, const std::vector<int>& origins);
