#pragma once
// The records of a ZIP archive as the format lays them out: an entry's local
// header before its data, its central directory header, and the end records
// that find the directory. Values at or above zip64From (0xFFFFFFFF unless a
// test lowers it) are told through the ZIP64 extensions.

#include <cstdint>
#include <string>

constexpr std::uint64_t kZip32Limit = 0xFFFFFFFFu;

struct ZipEntryRecord {
    std::string name;  // UTF-8
    bool deflated = false;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t headerOffset = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
};

// The local header; its CRC and sizes are the bytes from
// kLocalHeaderSumsOffset on, rewritten once the data is written.
std::string localHeader(const ZipEntryRecord& entry);
constexpr std::uint64_t kLocalHeaderSumsOffset = 14;
// The CRC and the two sizes as the local header holds them.
std::string localHeaderSums(const ZipEntryRecord& entry);

std::string centralHeader(const ZipEntryRecord& entry, std::uint64_t zip64From = kZip32Limit);

// The records after the central directory, which starts at directoryOffset.
std::string endRecords(std::uint64_t entries, std::uint64_t directoryOffset, std::uint64_t directorySize,
                       std::uint64_t zip64From = kZip32Limit);

// The MS-DOS time and date a ZIP entry holds, of the local time now.
void dosTimeNow(std::uint16_t& dosTime, std::uint16_t& dosDate);
