// libFuzzer target: the SEG-Y reader on arbitrary bytes.

#include <cstdint>
#include <cstdlib>

#include "document/reader_progress.h"
#include "document/segy_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setReaderProgressEnabled(false);
    // One placeholder trace lets the checks below see what a failed parse did: on failure the
    // vector must still hold exactly that one entry, and message must say why.
    std::vector<RawTrace> traces(1);
    std::string message;
    const int result = parseSegyBytes(ByteView(data, size), traces, message);
    if (result != 0 && (traces.size() != 1 || message.empty()))
        std::abort();
    std::uint64_t samples = 0;
    for (const RawTrace& t : traces)
        samples += t.samples.size();
    // The summed sample count, placeholder included, may not exceed the input length, so a reader
    // that yields more samples than bytes it was given aborts here.
    if (samples > size)
        std::abort();
    return 0;
}
