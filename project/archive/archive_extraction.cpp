/*
 * Unpacks chosen entries of an archive read through libarchive into a folder, refusing archives
 * and entries that break size, count, type or name rules. extractArchive walks the headers in
 * order, normalising and deduplicating each file name, and passes wanted entries to
 * EntryExtractor. The extractor streams each entry's data in 64 KiB blocks into a newly created
 * file and checks, block by block, the entry's cap, its declared size, the running total, the free
 * disk space and the cancel flag. The running total is the caller's variable, passed by reference,
 * and grows with every byte read. After the last header, encrypted entries and a ZIP that is
 * missing its end record are reported.
 */
#include "archive_extraction.h"

#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

struct ReadArchiveDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ReadArchive = std::unique_ptr<archive, ReadArchiveDeleter>;

std::string libarchiveError(archive* a)
{
    const char* text = archive_error_string(a);
    // libarchive can leave no error text; a fixed message keeps every ArchiveError readable.
    return text ? text : "the archive is damaged";
}

// A failure libarchive reports while reading, as opposed to a rule of ours.
struct ReadFailure : ArchiveError {
    using ArchiveError::ArchiveError;
};

std::string entryName(archive_entry* entry)
{
    // The UTF-8 form is preferred; the raw pathname is only used when no UTF-8 form is available.
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return utf8;
    if (const char* raw = archive_entry_pathname(entry))
        return raw;
    return {};
}

std::string megabytes(std::uint64_t bytes)
{
    // Whole megabytes, rounded down: 5 MiB plus one byte reads "5 MB".
    if (bytes < (1u << 20))
        return std::to_string(bytes) + " bytes";
    return std::to_string(bytes >> 20) + " MB";
}

// Anything but a regular file is refused, named by what it is.
void checkEntryType(archive_entry* entry, const std::string& name)
{
    // Tested before the file type, because a hard-link entry can carry the regular-file type.
    if (archive_entry_hardlink(entry))
        throw ArchiveError("entry '" + name + "' is a hard link");
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    // Directories pass here; extractArchive skips them after their names are checked.
    case AE_IFDIR:
        break;
    case AE_IFLNK:
        throw ArchiveError("entry '" + name + "' is a symbolic link");
    case AE_IFCHR:
    case AE_IFBLK:
        throw ArchiveError("entry '" + name + "' is a device");
    default:
        throw ArchiveError("entry '" + name + "' is not a regular file");
    }
    if (archive_entry_is_encrypted(entry))
        throw ArchiveError("entry '" + name + "' is encrypted");
}

// Bytes the folder's disk still takes; the largest number when unknown.
std::uint64_t freeBytes(const std::string& folder)
{
    const QStorageInfo storage(QString::fromStdString(folder));
    const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
    // An unknown amount counts as unlimited, so checkFreeSpace never refuses on a volume it cannot
    // query.
    return available < 0 ? std::numeric_limits<std::uint64_t>::max() : std::uint64_t(available);
}

class EntryExtractor {
public:
    EntryExtractor(archive* a, const std::string& folder, const ExtractionLimits& limits, std::uint64_t& total,
                   const std::atomic<bool>* cancel)
        : a(a), folder(folder), limits(limits), total(total), cancel(cancel), block(kBlockSize)
    {
    }

    // declared: the size the archive gives the entry, -1 when it gives none.
    void extract(const std::string& name, const WantedEntry& wanted, std::int64_t declared)
    {
        const std::uint64_t cap = wanted.cap;
        // A declared size of 0 is handled like no declared size: the limit becomes the cap alone.
        if (declared > 0 && std::uint64_t(declared) > cap)
            throw ArchiveError("entry '" + name + "' declares " + std::to_string(declared) + " bytes, more than the " +
                               megabytes(cap) + " it may hold");
        // Checked before any byte is read, so an archive that declares too much is refused up
        // front; the same limit is also enforced while reading.
        if (declared > 0 && total + std::uint64_t(declared) > limits.maxTotalBytes)
            throw ArchiveError("the archive holds more than " + std::to_string(limits.maxTotalBytes) + " bytes");
        checkFreeSpace(name, declared > 0 ? std::uint64_t(declared) : 0);
        // Never more than the entry declares: a lying size ends the entry.
        const std::uint64_t limit = declared > 0 ? std::min(cap, std::uint64_t(declared)) : cap;

        // name is appended directly to folder, so folder must end with a separator.
        const QString path = QString::fromStdString(folder + name);
        const QString parent = QFileInfo(path).path();
        if (!QDir().mkpath(parent))
            throw ArchiveError("entry '" + name + "': the folder for it cannot be created");
        QFile file(path);
        // NewOnly never opens an existing file nor follows a link.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw ArchiveError("entry '" + name + "' cannot be written: " + file.errorString().toStdString());
        std::uint64_t written = 0;
        // Entries without a declared size reserve nothing up front, so free space is checked again
        // every 16 MiB written.
        std::uint64_t nextSpaceCheck = kSpaceCheckStep;
        for (;;) {
            if (cancel && cancel->load())
                throw ExtractionCancelled();
            const la_ssize_t n = archive_read_data(a, block.data(), block.size());
            if (n == 0)
                break;
            if (n < 0)
                throw ReadFailure("entry '" + name + "' cannot be read: " + libarchiveError(a));
            written += std::uint64_t(n);
            // total is shared across entries and across calls that pass the same variable, so the
            // archive-wide limit covers every extracted byte.
            total += std::uint64_t(n);
            if (written > limit)
                throw ArchiveError(written > cap ? "entry '" + name + "' is larger than the " + megabytes(cap) +
                                                       " it may hold (" + std::to_string(cap) + " bytes)"
                                                 : "entry '" + name + "' holds more than the " +
                                                       std::to_string(declared) + " bytes it declares");
            if (total > limits.maxTotalBytes)
                throw ArchiveError("the archive holds more than " + std::to_string(limits.maxTotalBytes) +
                                   " bytes");
            if (written >= nextSpaceCheck) {
                checkFreeSpace(name, 0);
                nextSpaceCheck += kSpaceCheckStep;
            }
            // The inspector sees each block before it is written; if it throws, that block never
            // reaches the file.
            if (wanted.inspect)
                wanted.inspect(block.data(), std::size_t(n));
            if (file.write(block.data(), n) != n)
                throw ArchiveError("entry '" + name + "' cannot be written: " + file.errorString().toStdString());
        }
        // A failed flush is reported like a failed write, so a full disk surfaces as an error for
        // this entry.
        if (!file.flush())
            throw ArchiveError("entry '" + name + "' cannot be written: " + file.errorString().toStdString());
    }

private:
    // Entries whose size is not declared are checked as they grow.
    static constexpr std::uint64_t kSpaceCheckStep = std::uint64_t(16) << 20;

    void checkFreeSpace(const std::string& name, std::uint64_t needed) const
    {
        const std::uint64_t available = freeBytes(folder);
        // Testing available < needed first keeps the subtraction from wrapping; with 100 MB free,
        // 30 needed and 64 kept spare, 70 remain and the check passes.
        if (available < needed || available - needed < limits.spareDiskBytes)
            throw ArchiveError("entry '" + name + "' needs " + megabytes(needed) + ", but only " +
                               megabytes(available) + " are free in " + folder + " (" +
                               megabytes(limits.spareDiskBytes) + " are kept free)");
    }

    archive* a;
    // Stored as references, so folder and limits must outlive the extractor, as they do inside
    // extractArchive.
    const std::string& folder;
    const ExtractionLimits& limits;
    std::uint64_t& total;
    const std::atomic<bool>* cancel;
    std::vector<char> block;
};

bool isPlainZip(archive* a)
{
    // Only a ZIP format with at most one filter counted is checked for its tail; other formats
    // return from checkZipIsComplete untouched.
    return (archive_format(a) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP && archive_filter_count(a) <= 1;
}

// libarchive also reads a ZIP entry by entry from the front, so a file cut
// off after its last entry would pass; a complete one ends with the end of
// its central directory (within the last 65557 bytes, comment included).
void checkZipIsComplete(archive* a, const std::string& archivePath)
{
    if (!isPlainZip(a))
        return;
    QFile file(QString::fromStdString(archivePath));
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError("cannot read " + archivePath + ": " + file.errorString().toStdString());
    // 65557 is the 22-byte end record plus a comment of up to 65535 bytes; shorter files are
    // searched whole.
    const qint64 tail = std::min<qint64>(file.size(), 65557);
    file.seek(file.size() - tail);
    // Looks for the signature that opens that end record anywhere in the tail.
    if (!file.read(tail).contains(QByteArray("PK\x05\x06", 4)))
        throw ArchiveError("the ZIP archive is truncated: the end of its central directory is missing");
}

}  // namespace

std::string safeEntryName(const std::string& entryName)
{
    if (entryName.empty())
        throw ArchiveError("an entry has no name");
    // A leading slash would make folder + name point elsewhere, so it is refused rather than
    // stripped.
    if (entryName.front() == '/')
        throw ArchiveError("entry '" + entryName + "' has an absolute path");
    if (entryName.find('\0') != std::string::npos)
        throw ArchiveError("an entry name holds a zero byte");
    std::string result;
    std::size_t start = 0;
    // Splits on '/' and drops empty and "." parts, so "./a//b/" becomes "a/b", while "a/../b" is
    // refused; a trailing slash leaves an empty last part, after which start passes the end and
    // the loop stops.
    while (start <= entryName.size()) {
        std::size_t end = entryName.find('/', start);
        if (end == std::string::npos)
            end = entryName.size();
        const std::string part = entryName.substr(start, end - start);
        if (part == "..")
            throw ArchiveError("entry '" + entryName + "' leads out of the folder");
        if (!part.empty() && part != ".")
            result += (result.empty() ? "" : "/") + part;
        start = end + 1;
    }
    // May be empty, for example for "." or "./"; the caller skips such entries.
    return result;
}

ArchiveListing extractArchive(const std::string& archivePath, const std::string& folder, const WantedEntries& wanted,
                              const ExtractionLimits& limits, std::uint64_t& totalWritten,
                              const std::atomic<bool>* cancel)
{
    ReadArchive a(archive_read_new());
    if (!a)
        throw ArchiveError("the archive reader cannot be created");
    archive_read_support_filter_all(a.get());
    archive_read_support_format_all(a.get());
    // kBlockSize is the read block size libarchive uses for the file.
    if (archive_read_open_filename(a.get(), archivePath.c_str(), kBlockSize) != ARCHIVE_OK)
        throw ArchiveError(libarchiveError(a.get()));

    EntryExtractor extractor(a.get(), folder, limits, totalWritten, cancel);
    ArchiveListing listing;
    std::uint64_t entries = 0;
    try {
        for (;;) {
            if (cancel && cancel->load())
                throw ExtractionCancelled();
            archive_entry* entry = nullptr;
            const int result = archive_read_next_header(a.get(), &entry);
            if (result == ARCHIVE_EOF)
                break;
            // Warnings still yield a usable header, so only worse results stop the walk.
            if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
                throw ReadFailure(libarchiveError(a.get()));
            // Directories count toward the entry limit too.
            if (++entries > limits.maxEntries)
                throw ArchiveError("the archive holds more than " + std::to_string(limits.maxEntries) + " entries");
            const std::string raw = entryName(entry);
            checkEntryType(entry, raw);
            const std::string name = safeEntryName(raw);
            if (archive_entry_filetype(entry) == AE_IFDIR || name.empty())
                continue;  // folders are made as the files in them need them
            // Duplicates are found after normalisation, so "a/b" and "./a/b" clash.
            if (!listing.entries.insert(name).second)
                throw ArchiveError("entry '" + name + "' occurs twice");
            const auto want = wanted.find(name);
            // Unwanted entries are still named in listing.entries; their data is skipped by the
            // next header read.
            if (want == wanted.end())
                continue;  // passed over unread
            // -1 marks a missing size, which extract handles as no declared size.
            const std::int64_t declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
            extractor.extract(name, want->second, declared);
            listing.written.push_back(name);
        }
    } catch (const ReadFailure&) {
        // A ZIP cut short fails somewhere inside; say what is wrong with it.
        checkZipIsComplete(a.get(), archivePath);
        throw;
    }
    // Checked once every header has been read, after any wanted entries were written.
    if (archive_read_has_encrypted_entries(a.get()) > 0)
        throw ArchiveError("the archive holds encrypted entries");
    // Run again on success, because an archive cut off after its last entry reads without any
    // failure.
    checkZipIsComplete(a.get(), archivePath);
    return listing;
}
