// libFuzzer target: the travel-time readers (".otte", TX_CURVE, ".xyz",
// ".csv") on arbitrary text. The first byte chooses the reader; the readers
// take a path, so the rest is written to a file of this process.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/traveltime_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const std::string path = "/tmp/morvelian_traveltime_fuzz_" + std::to_string(getpid()) + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    std::vector<ShotTimes> shots;
    std::vector<GeophoneString> spreads;
    std::vector<ShotLocation> locations;
    int result = 0;
    switch (data[0] % 4) {
    case 0:
        result = readOtteFile(path, shots, spreads, locations);
        break;
    case 1:
        result = readTxCurveFile(path, shots, spreads, locations);
        break;
    case 2:
        result = readXyzTravelTimes(path, shots, spreads, locations);
        break;
    default:
        result = readTravelTimeCsv(path, ";", shots, spreads, locations);
        break;
    }
    if (result != 0)
        return 0;
    // What a reader accepts must hold together: every shot names a spread of
    // the same file and has one time per receiver of it.
    for (const ShotTimes& shot : shots) {
        if (shot.spreadIndex < 0 || std::size_t(shot.spreadIndex) >= spreads.size())
            std::abort();
        if (shot.times.size() != spreads[std::size_t(shot.spreadIndex)].size())
            std::abort();
    }
    return 0;
}
