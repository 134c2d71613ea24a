#pragma once
// Turning the raw traces of a reader into the document's trace records.

#include <string>
#include <vector>

#include "records.h"

class Logger;

// One single-component (P-wave) trace from a trace as a reader returns it.
SeismicTrace singleComponentTrace(RawTrace&& raw);

// The P-wave trace set of one shot file read from path: 0, or 1 with the
// reason in message when a trace gives no usable sample interval (set empty).
int singleComponentTraceSet(std::vector<RawTrace>&& raw, const std::string& path, TraceSet& set,
                            std::string& message);

// One P-wave shot file read on its own: result 0 with its trace set, or the
// loading result code (1 unreadable or malformed, 3 unsupported suffix) with
// the reason, which is also logged.
struct ShotFileRead {
    int result = 0;
    std::string reason;
    TraceSet set;
};
ShotFileRead readShotFile(const std::string& path, Logger* logger);
