/*
 * Checks a header's sample interval or recording delay against the ranges surveys record. Each
 * check returns an empty string when the value passes, or else a phrase saying why it fails.
 */
#include "recording_times.h"

#include <cmath>

#include "text_helpers.h"

std::string sampleIntervalProblem(double seconds)
{
    if (!std::isfinite(seconds))
        return "is not a finite number";
    // Zero and negative intervals stop here, before the range test: -0.001 s reports "is not
    // positive", not the range message.
    if (!(seconds > 0.0))
        return "is not positive";
    if (seconds < kShortestSampleInterval || seconds > kLongestSampleInterval)
        return "is no sample interval a survey records (from " + formatDouble(kShortestSampleInterval) + " to " +
               formatDouble(kLongestSampleInterval) + " s)";
    return {};
}

std::string recordingDelayProblem(double seconds)
{
    if (!std::isfinite(seconds))
        return "is not a finite number";
    if (std::abs(seconds) > kLongestRecordingDelay)
        return "is no recording delay a survey records (at most " + formatDouble(kLongestRecordingDelay) +
               " s before or after the source)";
    return {};
}
