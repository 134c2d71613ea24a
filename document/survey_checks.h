#pragma once
// What a survey holds that makes an inversion pointless or a grid absurd,
// found before a grid is built: no pick at all, and positions so far from
// the others that they are most likely typos.

#include <cstddef>
#include <string>
#include <vector>

class TomoDocument;

// Picks that are times: finite and after the shot (0 and the markers are none).
std::size_t positivePickCount(const TomoDocument& doc);

// One x far outside the line the other receivers and shots span: beyond the
// span of the positions nearer in by more than that span. Ends are judged
// one at a time from the outside in, so several typos on one side are all
// found.
struct FarPosition {
    double x = 0.0;
    double othersFrom = 0.0, othersTo = 0.0;  // the span of the positions nearer in
    std::vector<std::string> holders;         // "receiver 24 of spread 1", "shot 3" (from 1)
};
std::vector<FarPosition> farPositions(const TomoDocument& doc);

// "x = 400 m (receiver 24 of spread 1) lies 280 m beyond the other
// positions, 0 to 120 m: likely a typo"
std::string farPositionText(const FarPosition& far);
