// libFuzzer target: the SEG-2 reader on arbitrary bytes.

#include <cstdint>
#include <cstdlib>

#include "document/reader_progress.h"
#include "document/seg2_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setReaderProgressEnabled(false);
    std::vector<RawTrace> traces(1);
    std::string message;
    const int result = parseSeg2Bytes(ByteView(data, size), traces, message);
    if (result != 0 && (traces.size() != 1 || message.empty()))
        std::abort();  // a failure must leave the output untouched and say why
    std::uint64_t samples = 0;
    for (const RawTrace& t : traces)
        samples += t.samples.size();
    if (samples > size)  // every sample takes at least 2 bytes of the file
        std::abort();
    return 0;
}
