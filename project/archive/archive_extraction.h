#pragma once
// Extraction of an archive of any format and compression that libarchive
// reads into a folder. Only regular files are written, each below the folder
// (no absolute names, no "..", no links or devices, no name twice), and the
// bytes written per entry and in total, as well as the number of entries,
// are capped. The first entry that breaks a rule stops the extraction.

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Why an archive cannot be extracted (or written); what() is the reason.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExtractionLimits {
    std::uint64_t maxEntryBytes = std::uint64_t(4) << 30;
    std::uint64_t maxTotalBytes = std::uint64_t(16) << 30;
    std::uint64_t maxEntries = 100000;
};

// Thrown when the caller asked to stop.
struct ExtractionCancelled {};

// Extracts archivePath into folder (which exists and is empty; it ends with
// "/"); returns the names of the files written, relative to the folder.
// Throws ArchiveError with the reason, or ExtractionCancelled once cancel is
// set; what was written before stays for the caller to remove.
std::vector<std::string> extractArchive(const std::string& archivePath, const std::string& folder,
                                        const ExtractionLimits& limits, const std::atomic<bool>* cancel = nullptr);

// The name an entry is extracted under: "./" and repeated "/" dropped. Empty
// for a directory entry. Throws ArchiveError for absolute names and "..".
std::string safeEntryName(const std::string& entryName);
