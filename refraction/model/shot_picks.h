#pragma once
// A shot's receivers seen from the refraction computations: which side of the
// shot a receiver lies on and which of its picks carry a layer code.

#include <cstddef>
#include <vector>

#include "document/records.h"

class TomoDocument;
class RefractionData;

// Forward: receivers with x above the shot's x; reverse: below. A receiver at
// the shot's own x lies on neither side.
enum class ShotSide { Forward, Reverse };

inline bool liesBeyond(double receiverX, double shotX, ShotSide side)
{
    return side == ShotSide::Forward ? receiverX > shotX : receiverX < shotX;
}

// The spread of a shot; null when its index names no spread (a project may
// hold -1 there), so the shot has no receivers.
const GeophoneString* spreadOfShot(const TomoDocument& doc, const TravelTimeRecord& shot);

// The receivers of a shot on one side whose layer code is `code`: every one
// in `receivers`, and those with a pick (isPick) also as (x, t) pairs.
struct CodedPicks {
    std::vector<std::size_t> receivers;
    std::vector<std::size_t> picked; // receivers that hold a pick
    std::vector<double> x;           // of the picked receivers
    std::vector<double> t;
};
CodedPicks codedPicksBeyond(const TomoDocument& doc, const RefractionData& data, std::size_t shot, int code,
                            ShotSide side);

// Whether any pick of the shot's assignment carries the code.
bool hasCode(const RefractionData& data, std::size_t shot, int code);
