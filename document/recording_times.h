#pragma once
// The sample intervals and recording delays that surveys record. A trace
// header outside them is refused by the readers rather than read as times:
// an interval of 1e12 s or a delay of 1e300 s is no recording, and every
// later step (the views, the pickers) would divide or count by it.

#include <string>

// 1 microsecond (1 MHz) is finer than any seismic recorder samples and is
// the smallest interval a SEG-Y header can state. 0.1 s (10 samples a
// second) is coarser than any refraction recorder samples, whose first
// breaks come within a fraction of a second, and above the 65.535 ms a
// SEG-Y header can state; a SEG-2 interval of 1 or 0.25 is milliseconds
// written where the format wants seconds.
constexpr double kShortestSampleInterval = 1e-6;  // s
constexpr double kLongestSampleInterval = 0.1;    // s
// A record begins within an hour of its source, before or after it.
constexpr double kLongestRecordingDelay = 3600.0;  // s

// Empty when the value is one that surveys record; otherwise why it is not.
std::string sampleIntervalProblem(double seconds);
std::string recordingDelayProblem(double seconds);
