#include "zip_writer.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>
#include <QSaveFile>

#include <ctime>
#include <vector>

#include "archive_extraction.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// A file is deflated when its first 64 kB shrink by a tenth or more:
// recorded samples are mostly noise to deflate, which took 40 seconds over a
// big survey's 700 MB for a few per cent, and storing them costs nothing.
constexpr qint64 kSampleBytes = 64 << 10;
constexpr double kWorthDeflating = 0.9;

bool worthDeflating(QFile& source)
{
    const QByteArray sample = source.read(kSampleBytes);
    source.seek(0);
    return !sample.isEmpty() && double(qCompress(sample, 1).size()) < kWorthDeflating * double(sample.size());
}

std::string libarchiveError(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? text : "unknown archive error";
}

la_ssize_t writeToFile(archive*, void* writer, const void* data, size_t size)
{
    return static_cast<ZipWriter*>(writer)->append(data, size) ? la_ssize_t(size) : -1;
}

}  // namespace

ZipWriter::ZipWriter(const std::string& targetPath) : target(targetPath)
{
    file = std::make_unique<QSaveFile>(QString::fromStdString(targetPath));
    if (!file->open(QIODevice::WriteOnly))
        throw ArchiveError("cannot write " + targetPath + ": " + file->errorString().toStdString());
    zip = archive_write_new();
    if (!zip)
        throw ArchiveError("the archive writer cannot be created");
    // Bytes pass to the file as libarchive hands them over: cut into its
    // default 10 kB blocks, they doubled the time a big survey's save took.
    if (archive_write_set_format_zip(zip) != ARCHIVE_OK ||
        archive_write_set_options(zip, "zip:compression=deflate,zip:compression-level=1") != ARCHIVE_OK ||
        archive_write_set_bytes_per_block(zip, 0) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(zip, 1) != ARCHIVE_OK ||
        archive_write_open2(zip, this, nullptr, writeToFile, nullptr, nullptr) != ARCHIVE_OK)
        throw ArchiveError("cannot write " + targetPath + ": " + libarchiveError(zip));
}

ZipWriter::~ZipWriter()
{
    if (zip) {
        // An unfinished archive is closed, not failed: only closing ends the
        // open entry and frees its compressor. What it still writes is dropped.
        discarding = true;
        archive_write_free(zip);
    }
    if (file)
        file->cancelWriting();  // nothing happens after a commit
}

bool ZipWriter::append(const void* data, std::size_t size)
{
    if (discarding)
        return true;
    return file->write(static_cast<const char*>(data), qint64(size)) == qint64(size);
}

void ZipWriter::beginEntry(const std::string& name, Storage storage, std::int64_t size)
{
    // The format's options are fixed once the archive is open; these two may
    // change from entry to entry.
    if ((storage == Storage::Deflated ? archive_write_zip_set_compression_deflate(zip)
                                      : archive_write_zip_set_compression_store(zip)) != ARCHIVE_OK)
        throw ArchiveError("cannot add " + name + " to " + target + ": " + libarchiveError(zip));
    archive_entry* entry = archive_entry_new();
    if (size >= 0)
        archive_entry_set_size(entry, size);
    archive_entry_set_pathname_utf8(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_mtime(entry, std::time(nullptr), 0);
    const int result = archive_write_header(zip, entry);
    archive_entry_free(entry);
    if (result != ARCHIVE_OK)
        throw ArchiveError("cannot add " + name + " to " + target + ": " + libarchiveError(zip));
}

void ZipWriter::writeData(const std::string& name, const char* data, std::size_t size)
{
    if (size > 0 && archive_write_data(zip, data, size) != la_ssize_t(size))
        throw ArchiveError("cannot add " + name + " to " + target + ": " + libarchiveError(zip));
}

void ZipWriter::addEntry(const std::string& name, const std::function<void(const Sink&)>& write)
{
    writeEntry(name, Storage::Deflated, -1, write);
}

void ZipWriter::writeEntry(const std::string& name, Storage storage, std::int64_t size,
                           const std::function<void(const Sink&)>& write)
{
    beginEntry(name, storage, size);
    write([&](const char* data, std::size_t size) { writeData(name, data, size); });
    if (archive_write_finish_entry(zip) != ARCHIVE_OK)
        throw ArchiveError("cannot add " + name + " to " + target + ": " + libarchiveError(zip));
}

void ZipWriter::addFile(const std::string& name, const std::string& sourcePath, const std::atomic<bool>* cancel)
{
    QFile source(QString::fromStdString(sourcePath));
    if (!source.open(QIODevice::ReadOnly))
        throw ArchiveError("cannot read " + sourcePath + ": " + source.errorString().toStdString());
    std::vector<char> block(kBlockSize);
    const Storage storage = worthDeflating(source) ? Storage::Deflated : Storage::Stored;
    writeEntry(name, storage, source.size(), [&](const Sink& sink) {
        for (;;) {
            if (cancel && cancel->load())
                throw WritingCancelled();
            const qint64 n = source.read(block.data(), qint64(block.size()));
            if (n < 0)
                throw ArchiveError("cannot read " + sourcePath + ": " + source.errorString().toStdString());
            if (n == 0)
                break;
            sink(block.data(), std::size_t(n));
        }
    });
}

void ZipWriter::close()
{
    if (archive_write_close(zip) != ARCHIVE_OK)
        throw ArchiveError("cannot write " + target + ": " + libarchiveError(zip));
    closed = true;
}

void ZipWriter::commit()
{
    if (!closed)
        close();
    if (!file->commit())
        throw ArchiveError("cannot write " + target + ": " + file->errorString().toStdString());
}
