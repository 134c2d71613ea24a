#include "zip_writer.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

#ifdef __linux__
#include <fcntl.h>
#endif

#include "archive_extraction.h"
#include "entry_chunks.h"
#include "platform/task_threads.h"
#include "platform/threads.h"

namespace {

constexpr std::uint64_t kWritebackStep = 32 << 20;

}  // namespace

// An entry from its local header to its last byte; its CRC and sizes are
// written into the header once known.
class ZipWriter::Entry {
public:
    Entry(ZipWriter& zip, const std::string& name, bool deflated)
        : zip(zip), chunks(*zip.pool, deflated, [this](const char* data, std::size_t size) {
              this->zip.write(record.name, data, size);
          })
    {
        if (name.size() > 0xFFFF)
            throw ArchiveError("cannot add " + name.substr(0, 64) + "... to " + zip.target + ": the name is too long");
        record.name = name;
        record.deflated = deflated;
        record.headerOffset = zip.offset;
        dosTimeNow(record.dosTime, record.dosDate);
        const std::string header = localHeader(record);
        zip.write(name, header.data(), header.size());
    }

    EntryChunks& content() { return chunks; }

    void finish()
    {
        chunks.finish();
        record.crc = chunks.crc();
        record.size = chunks.size();
        record.compressedSize = chunks.written();
        // The records hold sizes in 32 bits: entries are capped far below.
        if (record.size >= kZip32Limit || record.compressedSize >= kZip32Limit)
            throw ArchiveError("cannot add " + record.name + " to " + zip.target + ": it holds 4 GB or more");
        zip.writeAt(record.name, record.headerOffset + kLocalHeaderSumsOffset, localHeaderSums(record));
        zip.entries.push_back(record);
    }

private:
    ZipWriter& zip;
    ZipEntryRecord record;
    EntryChunks chunks;
};

ZipWriter::ZipWriter(const std::string& targetPath, std::uint64_t zip64From)
    : target(targetPath), zip64From(zip64From), pool(std::make_unique<TaskThreads>(machineThreads()))
{
    file = std::make_unique<QSaveFile>(QString::fromStdString(targetPath));
    if (!file->open(QIODevice::WriteOnly))
        throw ArchiveError("cannot write " + targetPath + ": " + file->errorString().toStdString());
}

ZipWriter::~ZipWriter()
{
    pool->waitForDone();
    if (file)
        file->cancelWriting();  // nothing happens after a commit
}

void ZipWriter::write(const std::string& name, const char* data, std::size_t size)
{
    if (file->write(data, qint64(size)) != qint64(size))
        throw ArchiveError("cannot add " + name + " to " + target + ": " + file->errorString().toStdString());
    offset += size;
    if (offset - handedToDisk >= kWritebackStep)
        startWriteback();
}

// The archive is committed to the disk before a save reports success; the
// disk is set to work on what is written as it comes, so that the commit
// waits only for the last of it rather than the whole archive.
void ZipWriter::startWriteback()
{
    if (!file->flush())
        return;  // the write that follows reports the failure
#ifdef __linux__
    sync_file_range(file->handle(), off64_t(handedToDisk), off64_t(offset - handedToDisk), SYNC_FILE_RANGE_WRITE);
#endif
    handedToDisk = offset;
}

void ZipWriter::writeAt(const std::string& name, std::uint64_t at, const std::string& bytes)
{
    if (!file->seek(qint64(at)) || file->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file->seek(qint64(offset)))
        throw ArchiveError("cannot add " + name + " to " + target + ": " + file->errorString().toStdString());
}

void ZipWriter::addEntry(const std::string& name, const std::function<void(const Sink&)>& write)
{
    Entry entry(*this, name, true);
    write([&](const char* data, std::size_t size) { entry.content().add(data, size); });
    entry.finish();
}

// A file is deflated when its first 64 kB shrink by a tenth or more:
// recorded samples are mostly noise to deflate, which took 40 seconds over a
// big survey's 700 MB for a few per cent, and storing them costs nothing.
// Trying 64 kB of noise takes 2 ms, a fifth of a second over a survey's
// hundred files: they are tried on all cores.
std::vector<bool> ZipWriter::worthDeflating(const std::vector<std::string>& paths)
{
    constexpr qint64 kSampleBytes = 64 << 10;
    constexpr double kWorthDeflating = 0.9;
    std::vector<char> worth(paths.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto tryFiles = [&] {
        for (std::size_t k; (k = next++) < paths.size();) {
            QFile source(QString::fromStdString(paths[k]));
            if (!source.open(QIODevice::ReadOnly))
                continue;  // addFile tells why
            const QByteArray sample = source.read(kSampleBytes);
            worth[k] = !sample.isEmpty() &&
                       double(qCompress(sample, 1).size()) < kWorthDeflating * double(sample.size());
        }
    };
    runOnThreads(std::min(paths.size(), machineThreads()), tryFiles);
    return std::vector<bool>(worth.begin(), worth.end());
}

void ZipWriter::addFile(const std::string& name, const std::string& sourcePath, bool deflate,
                        const std::atomic<bool>* cancel)
{
    QFile source(QString::fromStdString(sourcePath));
    if (!source.open(QIODevice::ReadOnly))
        throw ArchiveError("cannot read " + sourcePath + ": " + source.errorString().toStdString());
    Entry entry(*this, name, deflate);
    for (;;) {
        if (cancel && cancel->load())
            throw WritingCancelled();
        const std::size_t n = entry.content().addRead([&](char* buffer, std::size_t capacity) {
            const qint64 read = source.read(buffer, qint64(capacity));
            if (read < 0)
                throw ArchiveError("cannot read " + sourcePath + ": " + source.errorString().toStdString());
            return std::size_t(read);
        });
        if (n == 0)
            break;
    }
    entry.finish();
}

void ZipWriter::close()
{
    const std::uint64_t directoryOffset = offset;
    std::string directory;
    for (const ZipEntryRecord& record : entries)
        directory += centralHeader(record, zip64From);
    write("the central directory", directory.data(), directory.size());
    const std::string end = endRecords(entries.size(), directoryOffset, directory.size(), zip64From);
    write("the end of the central directory", end.data(), end.size());
    closed = true;
}

void ZipWriter::commit()
{
    if (!closed)
        close();
    if (!file->commit())
        throw ArchiveError("cannot write " + target + ": " + file->errorString().toStdString());
}
