// Automatic first-break picking on the real survey line: agreement with the
// hand picks of shots 101, 108 and 109, and the time to pick one shot.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench_util.h"
#include "tests/traveltimes/field_comparison.h"

namespace {

// The picker and the validation write progress lines to standard output.
class SilencedStdout {
public:
    SilencedStdout() : saved(dup(STDOUT_FILENO))
    {
        std::cout.flush();
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~SilencedStdout()
    {
        std::cout.flush();
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }

private:
    int saved;
};

}  // namespace

int main()
{
    const std::string folder = std::string(MORVELIAN_SHARED_DATA) + "/field-seg2";
    if (!std::filesystem::exists(folder + "/101.dat")) {
        std::fprintf(stderr, "picking bench: no field data in %s\n", folder.c_str());
        return 0;
    }
    FieldPickComparison raw, validated;
    double seconds = 0.0;
    {
        SilencedStdout quiet;
        TomoDocument shot;
        if (shot.loadSeismicFile(folder + "/105.dat") == 0) {
            shot.buildShotsFromHeaders();
            seconds = bench::medianSeconds(5, [&] {
                for (unsigned int i = 0; i < shot.traceSets[0].traceSet.size(); ++i)
                    shot.autoPickTrace(i, 0, 0);
            });
        }
        raw = compareFieldPicks(folder, false);
        validated = compareFieldPicks(folder, true);
    }
    if (!raw.loaded) {
        std::fprintf(stderr, "picking bench: the field shots could not be read\n");
        return 1;
    }

    bench::report("autopick_vs_hand_median", percentile(raw.differencesMs, 50), "ms");
    bench::report("autopick_vs_hand_p90", percentile(raw.differencesMs, 90), "ms");
    bench::report("autopick_picked", raw.differencesMs.size(), "of_72");
    bench::report("autopick_validated_median", percentile(validated.differencesMs, 50), "ms");
    bench::report("autopick_validated_p90", percentile(validated.differencesMs, 90), "ms");
    bench::report("autopick_rejected", validated.rejectedPicks, "picks");
    bench::report("autopick_shot_24_traces", seconds * 1000.0, "ms");
    return 0;
}
