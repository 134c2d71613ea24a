#pragma once
// A synthetic shot written as a SEG-2 file: receivers 1 m apart, samples
// 0.25 ms apart, a decaying 40 Hz wavelet from the first break of a 1500 m/s
// wave on, plus the noise the caller gives for sample k of receiver r.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "document/text_helpers.h"
#include "tests/traces_io/seg2_builder.h"

namespace bench {

inline std::string writeSyntheticSeg2Shot(const std::string& path, int shot, int traceCount, int sampleCount,
                                          const std::function<float(int k, int r)>& noise)
{
    const double source = -1.0 + 2.0 * shot;
    std::vector<Seg2TraceRecipe> traces;
    for (int r = 0; r < traceCount; ++r) {
        const double arrival = std::abs(double(r) - source) / 1500.0;
        std::vector<float> values(static_cast<std::size_t>(sampleCount));
        for (int k = 0; k < sampleCount; ++k) {
            const double t = k * 0.00025 - arrival;
            values[std::size_t(k)] =
                float(t > 0 ? std::exp(-30.0 * t) * std::sin(2 * M_PI * 40.0 * t) : 0.0) + noise(k, r);
        }
        Seg2TraceRecipe trace;
        trace.code = 4;
        trace.sampleCount = unsigned(sampleCount);
        trace.data = floatBytes(values);
        trace.strings = {"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION " + formatDouble(r),
                         "SOURCE_LOCATION " + formatDouble(source)};
        traces.push_back(trace);
    }
    return writeBytes(path, buildSeg2(traces));
}

}  // namespace bench
