#pragma once
// Extraction of an archive of any format and compression that libarchive
// reads into a folder. Only the entries the caller names are written, only
// regular files, each below the folder (no absolute names, no "..", no links
// or devices, no name twice); the bytes written per entry and in total, as
// well as the number of entries, are capped. The first entry that breaks a
// rule stops the extraction.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Why an archive cannot be extracted (or written); what() is the reason.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExtractionLimits {
    std::uint64_t maxEntryBytes = std::uint64_t(1) << 30;  // a trace file
    std::uint64_t maxTotalBytes = std::uint64_t(16) << 30;
    std::uint64_t maxEntries = 100000;
    // Left free on the disk beyond what an entry declares.
    std::uint64_t spareDiskBytes = std::uint64_t(64) << 20;
};

// One entry to write: the most bytes it may hold and, when set, a look at
// its bytes before they are written, which throws ArchiveError to refuse them.
struct WantedEntry {
    using Inspect = std::function<void(const char* data, std::size_t size)>;
    WantedEntry(std::uint64_t cap = 0, Inspect inspect = {}) : cap(cap), inspect(std::move(inspect)) {}
    std::uint64_t cap;
    Inspect inspect;
};

// The entries to write, by extraction name; the archive's other entries are
// checked but not written.
using WantedEntries = std::map<std::string, WantedEntry>;

// What one pass over an archive found and wrote.
struct ArchiveListing {
    std::set<std::string> entries;     // every regular entry, by extraction name
    std::vector<std::string> written;  // the wanted entries written, in archive order
};

// Thrown when the caller asked to stop.
struct ExtractionCancelled {};

// Writes the wanted entries of archivePath into folder (which exists and
// ends with "/"). Before an entry is written its declared size is checked
// against its cap and the free space of the folder's disk; writing stops at
// the cap (or the declared size), and totalWritten, carried over passes,
// stays within limits.maxTotalBytes. Throws ArchiveError with the reason, or
// ExtractionCancelled once cancel is set; what was written before stays for
// the caller to remove.
ArchiveListing extractArchive(const std::string& archivePath, const std::string& folder, const WantedEntries& wanted,
                              const ExtractionLimits& limits, std::uint64_t& totalWritten,
                              const std::atomic<bool>* cancel = nullptr);

// The name an entry is extracted under: "./" and repeated "/" dropped. Empty
// for a directory entry. Throws ArchiveError for absolute names and "..".
std::string safeEntryName(const std::string& entryName);
