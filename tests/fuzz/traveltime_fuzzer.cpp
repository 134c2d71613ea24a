// libFuzzer target: loading a travel-time file (".otte", TX_CURVE ".txt",
// ".xyz", ".csv") into a document, on arbitrary text. The first byte chooses
// the extension; the rest is written to a file of this process.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/notifier.h"
#include "document/tomodocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char* const extensions[] = {".otte", ".txt", ".xyz", ".csv"};
    const std::string path = "/tmp/morvelian_traveltime_fuzz_" + std::to_string(getpid()) + extensions[data[0] % 4];
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    setUserNotifier([](const UserMessage&) {});
    TomoDocument document;
    const int result = document.loadTravelTimes(path);
    std::remove(path.c_str());
    if (result != 0)
        return 0;
    // A loaded file leaves a document the program can work on: every shot
    // names one of its spreads and has one measured and one computed time
    // per receiver of it.
    for (const TravelTimeRecord& record : document.ttArray) {
        if (record.indexStesa < 0 || std::size_t(record.indexStesa) >= document.goephonesStringSet.size())
            std::abort();
        const std::size_t receivers = document.goephonesStringSet[std::size_t(record.indexStesa)].size();
        if (record.ttMisurati.size() != receivers || record.ttCalcolati.size() != receivers)
            std::abort();
    }
    return 0;
}
