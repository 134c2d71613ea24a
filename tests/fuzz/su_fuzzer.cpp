// libFuzzer target: the SU reader on arbitrary bytes.

#include <cstdint>
#include <cstdlib>

#include "document/reader_progress.h"
#include "document/segy_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setReaderProgressEnabled(false);
    // The single placeholder trace must survive a failed parse untouched, with a non-empty
    // message.
    std::vector<RawTrace> traces(1);
    std::string message;
    const int result = parseSuBytes(ByteView(data, size), traces, message);
    if (result != 0 && (traces.size() != 1 || message.empty()))
        std::abort();
    // On success each trace read past the placeholder needs 240 input bytes; an empty vector wraps
    // the unsigned subtraction to its maximum and aborts too.
    if (result == 0 && traces.size() - 1 > size / 240)
        std::abort();
    return 0;
}
