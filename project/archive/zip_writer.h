#pragma once
// Writes a ZIP archive beside its target and puts it in the
// target's place only when it is complete: until commit() the target is not
// touched, and a writer dropped before that removes what it wrote.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct archive;
class QSaveFile;

class ZipWriter {
public:
    // Throws ArchiveError when the target cannot be written.
    explicit ZipWriter(const std::string& targetPath);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // One entry at the archive's root, deflated, its content streamed
    // through the sink that write receives. Throws ArchiveError.
    using Sink = std::function<void(const char* data, std::size_t size)>;
    void addEntry(const std::string& name, const std::function<void(const Sink&)>& write);
    // A byte copy of a file, deflated when that makes it smaller by a tenth,
    // stored as it is otherwise. Throws ArchiveError, or WritingCancelled
    // once cancel is set.
    void addFile(const std::string& name, const std::string& sourcePath, const std::atomic<bool>* cancel);
    // Finishes the archive (central directory); the target is still untouched.
    void close();
    // Replaces the target by the finished archive.
    void commit();

    // Where libarchive's output goes; false when the file cannot take it.
    bool append(const void* data, std::size_t size);

private:
    enum class Storage { Deflated, Stored };
    // size: the entry's bytes when known beforehand, -1 otherwise.
    void writeEntry(const std::string& name, Storage storage, std::int64_t size,
                    const std::function<void(const Sink&)>& write);
    void beginEntry(const std::string& name, Storage storage, std::int64_t size);
    void writeData(const std::string& name, const char* data, std::size_t size);

    std::string target;
    std::unique_ptr<QSaveFile> file;
    archive* zip = nullptr;
    bool closed = false;
    bool discarding = false;  // the writer is being dropped
};

// Thrown when the caller asked to stop a save.
struct WritingCancelled {};
