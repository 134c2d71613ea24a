#include "segy_file_kind.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kTextualHeaderSize = 3200;
constexpr std::uint64_t kFileHeaderSize = 3600;
constexpr std::uint64_t kTraceHeaderSize = 240;

// Printable characters, line ends and tabs, and the bytes of UTF-8 or
// Latin-1 letters: what a text file holds. A binary header holds small
// numbers, whose bytes are mostly 0.
bool isTextByte(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c != 0x7f);
}

bool holdsText(const ByteView& bytes, std::uint64_t from, std::uint64_t to)
{
    to = std::min(to, bytes.size());
    return from < to && std::all_of(bytes.data() + from, bytes.data() + to, isTextByte);
}

bool holdsLineEnd(const ByteView& bytes)
{
    return std::find(bytes.data(), bytes.data() + bytes.size(), '\n') != bytes.data() + bytes.size();
}

}  // namespace

// Every SEG-Y binary header holds its sample format code, a 16-bit number
// of at most 16, so one of its bytes is 0: 400 bytes of text there are no
// binary header. A file shorter than the file header is called text only
// when it holds lines: the textual header of a SEG-Y file cut short is text
// too, but of 80-column cards without line ends.
bool explainNotSegy(const ByteView& bytes, std::string& message)
{
    if (bytes.size() < kFileHeaderSize) {
        if (!holdsText(bytes, 0, bytes.size()) || !holdsLineEnd(bytes))
            return false;
        message = "the file is not a SEG-Y file: it holds only text, " + std::to_string(bytes.size()) +
                  " bytes, and a SEG-Y file begins with a file header of 3600 bytes";
        return true;
    }
    if (!holdsText(bytes, kTextualHeaderSize, kFileHeaderSize))
        return false;
    message = "the file is not a SEG-Y file: bytes 3201 to 3600, where the binary file header of a SEG-Y "
              "file stands, hold text";
    return true;
}

// The trace header of an SU file holds small numbers too (its sample count
// and interval among them).
bool explainNotSu(const ByteView& bytes, std::string& message)
{
    if (!holdsText(bytes, 0, kTraceHeaderSize))
        return false;
    message = "the file is not an SU file: where its first 240-byte trace header would stand it holds text";
    return true;
}
