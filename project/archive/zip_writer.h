#pragma once
// Writes a ZIP archive beside its target and puts it in the
// target's place only when it is complete: until commit() the target is not
// touched, and a writer dropped before that removes what it wrote. Entries
// are checksummed and deflated on all cores, a megabyte at a time.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zip_records.h"

class QSaveFile;
class TaskThreads;

class ZipWriter {
public:
    // Throws ArchiveError when the target cannot be written. zip64From: the
    // offset from which ZIP64 records are written (lowered only by tests).
    explicit ZipWriter(const std::string& targetPath, std::uint64_t zip64From = kZip32Limit);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // One entry at the archive's root, deflated, its content streamed
    // through the sink that write receives. Throws ArchiveError.
    using Sink = std::function<void(const char* data, std::size_t size)>;
    void addEntry(const std::string& name, const std::function<void(const Sink&)>& write);
    // Of each file, whether deflating makes it smaller by a tenth; a file
    // that cannot be read is not (addFile then says why).
    static std::vector<bool> worthDeflating(const std::vector<std::string>& paths);
    // A byte copy of a file, deflated or stored as it is. Throws
    // ArchiveError, or WritingCancelled once cancel is set.
    void addFile(const std::string& name, const std::string& sourcePath, bool deflate,
                 const std::atomic<bool>* cancel);
    // Finishes the archive (central directory); the target is still untouched.
    void close();
    // Replaces the target by the finished archive.
    void commit();

private:
    class Entry;
    void write(const std::string& name, const char* data, std::size_t size);
    void writeAt(const std::string& name, std::uint64_t offset, const std::string& bytes);
    void startWriteback();

    std::string target;
    std::uint64_t zip64From;
    std::unique_ptr<TaskThreads> pool;
    std::unique_ptr<QSaveFile> file;
    std::uint64_t offset = 0;
    std::uint64_t handedToDisk = 0;  // of the bytes written, those the disk was asked to write
    std::vector<ZipEntryRecord> entries;
    bool closed = false;
};

// Thrown when the caller asked to stop a save.
struct WritingCancelled {};
