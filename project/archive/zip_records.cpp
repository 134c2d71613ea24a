/*
 * Builds the byte images of ZIP records as little-endian strings: an entry's local header, its
 * central directory header and the end records after the directory. putEntryFields writes the
 * fields both headers share. localHeaderSums yields the CRC and sizes on their own, so a writer
 * can patch them into the local header once the data is written. Offsets at or above zip64From put
 * kZip32Limit in the 32-bit field and the real value in ZIP64 extras or end records.
 */
#include "zip_records.h"

#include <ctime>

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kUtf8Names = 0x0800;
constexpr std::uint16_t kMadeOnUnix = 3 << 8;
constexpr std::uint16_t kVersionDeflate = 20;
constexpr std::uint16_t kVersionZip64 = 45;
constexpr std::uint32_t kRegularFile0644 = 0100644u << 16;
constexpr std::uint64_t kMaxEntries16 = 0xFFFF;

// Low byte first; put32 and put64 build on this, so every field is little-endian, e.g. 0x0102
// becomes bytes 02 01.
void put16(std::string& out, std::uint64_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint64_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, (v >> 16) & 0xFFFF);
}

void put64(std::string& out, std::uint64_t v)
{
    put32(out, v & 0xFFFFFFFFu);
    put32(out, v >> 32);
}

std::uint16_t method(const ZipEntryRecord& entry) { return entry.deflated ? 8 : 0; }

// From the flags to the name's length: what both headers of an entry hold.
void putEntryFields(std::string& out, const ZipEntryRecord& entry)
{
    put16(out, kUtf8Names);
    put16(out, method(entry));
    put16(out, entry.dosTime);
    put16(out, entry.dosDate);
    // Sizes go through put32, which keeps only their low 32 bits; the writer refuses entries of
    // kZip32Limit bytes or more.
    out += localHeaderSums(entry);
    put16(out, entry.name.size());
}

}  // namespace

std::string localHeaderSums(const ZipEntryRecord& entry)
{
    std::string out;
    put32(out, entry.crc);
    put32(out, entry.compressedSize);
    put32(out, entry.size);
    return out;
}

std::string localHeader(const ZipEntryRecord& entry)
{
    std::string out;
    put32(out, kLocalSignature);
    put16(out, kVersionDeflate);
    putEntryFields(out, entry);
    // No extra field here, so a ZIP64 offset is recorded only in the central header.
    put16(out, 0);
    out += entry.name;
    return out;
}

std::string centralHeader(const ZipEntryRecord& entry, std::uint64_t zip64From)
{
    // Entries are capped far below 4 GB; only where one starts may need ZIP64.
    const bool offset64 = entry.headerOffset >= zip64From;
    std::string out;
    put32(out, kCentralSignature);
    put16(out, kMadeOnUnix | kVersionZip64);
    put16(out, offset64 ? kVersionZip64 : kVersionDeflate);
    putEntryFields(out, entry);
    // 12 bytes: the 2-byte id, the 2-byte length and the 8-byte offset written below.
    put16(out, offset64 ? 12 : 0);  // the extra field
    put16(out, 0);                  // comment
    put16(out, 0);                  // disk
    put16(out, 0);                  // internal attributes
    put32(out, kRegularFile0644);
    // kZip32Limit in this field tells a reader to take the offset from the ZIP64 extra field.
    put32(out, offset64 ? kZip32Limit : entry.headerOffset);
    out += entry.name;
    if (offset64) {
        put16(out, kZip64ExtraId);
        put16(out, 8);
        put64(out, entry.headerOffset);
    }
    return out;
}

std::string endRecords(std::uint64_t entries, std::uint64_t directoryOffset, std::uint64_t directorySize,
                       std::uint64_t zip64From)
{
    // Counts of 0xFFFF or more do not fit the 16-bit fields: 70000 entries write 0xFFFF there and
    // the real count in the ZIP64 end record.
    const bool manyEntries = entries >= kMaxEntries16;
    const bool farOffset = directoryOffset >= zip64From;
    const bool largeDirectory = directorySize >= zip64From;
    std::string out;
    if (manyEntries || farOffset || largeDirectory) {
        // The ZIP64 end record starts right after the directory, so the locator points there.
        const std::uint64_t zip64End = directoryOffset + directorySize;
        put32(out, kZip64EndSignature);
        // The 56-byte record less its 4-byte signature and this 8-byte field.
        put64(out, 44);  // the record's size after this field
        put16(out, kMadeOnUnix | kVersionZip64);
        put16(out, kVersionZip64);
        put32(out, 0);
        put32(out, 0);
        put64(out, entries);
        put64(out, entries);
        put64(out, directorySize);
        put64(out, directoryOffset);
        put32(out, kZip64LocatorSignature);
        put32(out, 0);
        put64(out, zip64End);
        // The total number of disks.
        put32(out, 1);
    }
    put32(out, kEndSignature);
    put16(out, 0);
    put16(out, 0);
    put16(out, manyEntries ? kMaxEntries16 : entries);
    put16(out, manyEntries ? kMaxEntries16 : entries);
    put32(out, largeDirectory ? kZip32Limit : directorySize);
    put32(out, farOffset ? kZip32Limit : directoryOffset);
    put16(out, 0);
    return out;
}

void dosTimeNow(std::uint16_t& dosTime, std::uint16_t& dosDate)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    // DOS dates count years from 1980; an earlier clock gets 1 January 1980, month 1 in bits 5 to
    // 8 and day 1 in bits 0 to 4.
    if (year < 1980) {  // before what the format can hold
        dosTime = 0;
        dosDate = (1 << 5) | 1;
        return;
    }
    // Seconds are kept in two-second steps: 14:30:45 gives (14<<11)|(30<<5)|22 = 29654.
    dosTime = std::uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    dosDate = std::uint16_t(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}
