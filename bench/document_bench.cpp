// Copy and reset of a survey-sized document (96 shots of 96 traces x 4000 samples).
#include "bench/bench_util.h"
#include "document/tomodocument.h"
#include "platform/splines.h"

namespace {

// Builds one string of 96 receivers 2 m apart and 96 shots, each with its trace set of constant
// samples, a travel-time record and a row of 96 null pointers in att_array.
TomoDocument makeSurvey()
{
    TomoDocument d;
    const int shots = 96, traces = 96, samples = 4000;
    d.goephonesStringSet.emplace_back();
    for (int r = 0; r < traces; ++r)
        d.goephonesStringSet[0].push_back({r * 2.0, 0.0});
    for (int s = 0; s < shots; ++s) {
        TraceSet set;
        for (int r = 0; r < traces; ++r) {
            SeismicTrace t;
            t.waveType = 3;
            t.samples.assign(samples, 0.5);
            t.sampleInterval = 0.00025;
            set.traceSet.push_back(std::move(t));
        }
        d.traceSets.push_back(std::move(set));
        TravelTimeRecord r;
        r.indexStesa = 0;
        r.traceSetID = s;
        r.ttMisurati.assign(traces, 0.0);
        r.ttCalcolati.assign(traces, 0.0);
        d.ttArray.push_back(r);
        d.att_array.emplace_back(traces, nullptr);
    }
    // A flat topography from x = 0 to 190, which spans every receiver (95 x 2 m = 190 m).
    d.topography.reset(new Splines::LinearSpline);
    d.topography->build(std::vector<double>{0, 190}, std::vector<double>{0, 0});
    return d;
}

}  // namespace

int main()
{
    const TomoDocument survey = makeSurvey();
    // Counts only the sample arrays: 96 x 96 x 4000 x 8 = 294,912,000 bytes, so the rate leaves
    // out every other member.
    const double bytes = 96.0 * 96 * 4000 * sizeof(double);
    const double copy = bench::medianSeconds(5, [&] { TomoDocument c(survey); });
    bench::report("document_copy_96x96x4000", copy * 1e3, "ms");
    bench::report("document_copy_rate", bytes / copy / 1e9, "GB/s");
    // Each run times the copy as well, so this figure is at least the copy time above.
    const double reset = bench::medianSeconds(5, [&] {
        TomoDocument c(survey);
        c.resetDocument();
        c = TomoDocument(nullptr);
    });
    bench::report("document_copy_and_reset", reset * 1e3, "ms");
    return 0;
}
