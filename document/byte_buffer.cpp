#include "byte_buffer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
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
    if (!ok)
        ByteBuffer().swap(bytes);
    return ok;
}

std::uint16_t ByteView::u16At(std::uint64_t offset) const
{
    const unsigned char* p = data_ + offset;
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
    ByteBuffer().swap(copy_);
}

ByteView FileBytes::view() const { return ByteView(data_, size_); }

bool FileBytes::open(const std::string& path, std::string& message)
{
    release();
#ifdef MORVELIAN_MAP_FILES
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        message = "cannot open the file: " + std::string(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        message = "not a regular file";
        ::close(fd);
        return false;
    }
    if (info.st_size > 0) {
        void* mapped = mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            mapping_ = mapped;
            data_ = static_cast<const unsigned char*>(mapped);
            size_ = std::uint64_t(info.st_size);
        }
    }
    ::close(fd);
    if (mapping_ || info.st_size == 0)
        return true;
#endif
    if (!readFileBytes(path, copy_, message))
        return false;
    data_ = copy_.data();
    size_ = copy_.size();
    return true;
}
