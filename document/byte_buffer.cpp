/*
 * Loads a file's bytes into memory and decodes fixed-width integers from them in either byte
 * order. On Unix-like systems FileBytes::open reserves anonymous memory of the file's size, fills
 * only its data regions with pread, checks with fstat that size and modification time held, and
 * then makes the memory read-only; elsewhere it copies through readFileBytes into copy_. view()
 * wraps data_ and size_, whichever of the two holds them, in a little-endian ByteView whose read
 * methods check bounds with contains before decoding. release empties every member and runs before
 * each open and after each failure.
 */
#include "byte_buffer.h"

#include "platform/system_memory.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
// Defined only where the POSIX calls used below exist; it selects the mapped path in open and
// release.
#define MORVELIAN_MAP_FILES 1
#endif

bool readFileBytes(const std::string& path, ByteBuffer& bytes, std::string& message)
{
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        message = "cannot open the file: " + std::string(std::strerror(errno));
        return false;
    }
    bool ok = true;
    try {
        // The 64 KiB chunk sits on the stack; only the growing vector can throw bad_alloc.
        unsigned char chunk[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        if (std::ferror(file)) {
            message = "read error: " + std::string(std::strerror(errno));
            ok = false;
        }
    } catch (const std::bad_alloc&) {
        message = "the file is too large to be held in memory";
        ok = false;
    }
    std::fclose(file);
    // Swapping with an empty buffer frees the capacity too, which clear would keep.
    if (!ok)
        ByteBuffer().swap(bytes);
    return ok;
}

std::uint16_t ByteView::u16At(std::uint64_t offset) const
{
    const unsigned char* p = data_ + offset;
    // Bytes 0x12 0x34 give 0x1234 big-endian and 0x3412 little-endian.
    return bigEndian_ ? std::uint16_t((p[0] << 8) | p[1]) : std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t ByteView::u32At(std::uint64_t offset) const
{
    const unsigned char* p = data_ + offset;
    if (bigEndian_)
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

std::uint64_t ByteView::u64At(std::uint64_t offset) const
{
    const std::uint64_t first = u32At(offset);
    const std::uint64_t second = u32At(offset + 4);
    // Each half is decoded in the view's order, and the halves are placed so the eight bytes read
    // as one value of that same order.
    return bigEndian_ ? (first << 32) | second : (second << 32) | first;
}

bool ByteView::readU8(std::uint64_t offset, std::uint8_t& value) const
{
    if (!contains(offset, 1))
        return false;
    value = data_[offset];
    return true;
}

bool ByteView::readU16(std::uint64_t offset, std::uint16_t& value) const
{
    if (!contains(offset, 2))
        return false;
    value = u16At(offset);
    return true;
}

bool ByteView::readI16(std::uint64_t offset, std::int16_t& value) const
{
    std::uint16_t raw = 0;
    if (!readU16(offset, raw))
        return false;
    // The bits are kept as they are: raw 0xFFFF becomes -1.
    value = static_cast<std::int16_t>(raw);
    return true;
}

bool ByteView::readU32(std::uint64_t offset, std::uint32_t& value) const
{
    if (!contains(offset, 4))
        return false;
    value = u32At(offset);
    return true;
}

bool ByteView::readI32(std::uint64_t offset, std::int32_t& value) const
{
    std::uint32_t raw = 0;
    if (!readU32(offset, raw))
        return false;
    value = static_cast<std::int32_t>(raw);
    return true;
}

FileBytes::~FileBytes() { release(); }

void FileBytes::release()
{
#ifdef MORVELIAN_MAP_FILES
    if (mapping_)
        munmap(mapping_, std::size_t(size_));
#endif
    mapping_ = nullptr;
    data_ = nullptr;
    size_ = 0;
    // The swap frees the copy's storage rather than just its contents.
    ByteBuffer().swap(copy_);
}

ByteView FileBytes::view() const { return ByteView(data_, size_); }

#ifdef MORVELIAN_MAP_FILES
namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    // Size plus nanosecond modification time stand for the file being unchanged.
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Reads [0, size) of fd into buffer with ordinary reads. Holes of a sparse
// file are skipped: the buffer's pages there stay zero and untouched.
bool readInto(int fd, unsigned char* buffer, std::uint64_t size, std::string& message)
{
    std::uint64_t at = 0;
    while (at < size) {
        // SEEK_DATA gives the first byte with data at or after at; ENXIO means only a hole
        // remains.
        const off_t data = lseek(fd, off_t(at), SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            return true;  // a hole to the end (or the file shrank: judged by the caller)
        if (data > off_t(at))
            at = std::uint64_t(data);
        // If SEEK_DATA failed for another reason, at stays put and everything up to size is read
        // as data.
        const off_t hole = data < 0 ? off_t(size) : lseek(fd, off_t(at), SEEK_HOLE);
        const std::uint64_t end = hole < 0 ? size : std::min(size, std::uint64_t(hole));
        while (at < end) {
            // Each pread asks for at most 16 MiB.
            const std::size_t chunk = std::size_t(std::min<std::uint64_t>(end - at, 16u << 20));
            const ssize_t got = pread(fd, buffer + at, chunk, off_t(at));
            // A read interrupted by a signal is simply retried.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                message = "read error: " + std::string(std::strerror(errno));
                return false;
            }
            if (got == 0) {
                message = "the file ended after " + std::to_string(at) + " of its " + std::to_string(size) +
                          " bytes while it was read (it was shortened or removed)";
                return false;
            }
            at += std::uint64_t(got);
        }
    }
    return true;
}

}  // namespace
#endif

bool FileBytes::open(const std::string& path, std::string& message)
{
    // Releasing first means a failed open leaves the object empty, not holding the previous file.
    release();
#ifdef MORVELIAN_MAP_FILES
    // Not blocking: a named pipe or a device is refused at once, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        message = "cannot open the file: " + std::string(std::strerror(errno));
        return false;
    }
    struct stat before {};
    // Pipes, devices and directories are refused here, before any read.
    if (fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        message = "not a regular file";
        ::close(fd);
        return false;
    }
    // The bytes are copied with ordinary reads into memory of our own, so a
    // file shortened, rewritten or lost while it is read gives an error
    // instead of a bus error. Memory that is never written costs nothing.
    const std::uint64_t size = std::uint64_t(before.st_size);
    // A file larger than the memory could never be held (nor its samples
    // decoded): refused before it is read, not when the system runs out.
    const std::uint64_t installed = physicalMemoryBytes();
    // A result of 0 means the memory size is unknown and no limit applies; a 20 GiB file on a 16
    // GiB machine is refused as 20480 MB against 16384 MB.
    if (installed > 0 && size > installed) {
        message = "the file holds " + std::to_string(size >> 20) + " MB, more than the " +
                  std::to_string(installed >> 20) + " MB of memory of this computer";
        ::close(fd);
        return false;
    }
    bool ok = true;
    if (size > 0) {
        // PROT_WRITE lets pread fill the pages; MAP_NORESERVE and anonymous pages mean untouched
        // pages, such as those of holes, read as zero and take no memory.
        void* memory = mmap(nullptr, std::size_t(size), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (memory == MAP_FAILED) {
            message = "the file is too large to be held in memory";
            ok = false;
        } else {
            // The members are set before reading so that release unmaps the memory if the read
            // fails.
            mapping_ = memory;
            data_ = static_cast<const unsigned char*>(memory);
            size_ = size;
            ok = readInto(fd, static_cast<unsigned char*>(memory), size, message);
        }
    }
    struct stat after {};
    if (ok && (fstat(fd, &after) != 0 || !sameFile(before, after))) {
        message = "the file changed while it was read";
        ok = false;
    }
    ::close(fd);
    if (!ok) {
        release();
        return false;
    }
    if (mapping_)
        mprotect(mapping_, std::size_t(size_), PROT_READ);
    return true;
#else
    // Without the POSIX path the bytes live in copy_ and data_ points into it.
    if (!readFileBytes(path, copy_, message))
        return false;
    data_ = copy_.data();
    size_ = copy_.size();
    return true;
#endif
}
