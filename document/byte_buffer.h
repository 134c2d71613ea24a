#pragma once
// Bounds-checked reading of a file held in memory. The trace readers read
// every header field and sample through ByteView, so a truncated or hostile
// file can never make them read outside the bytes that are present.

#include <cstdint>
#include <string>
#include <vector>

using ByteBuffer = std::vector<unsigned char>;

// Reads the whole file into bytes. On failure returns false with a message.
bool readFileBytes(const std::string& path, ByteBuffer& bytes, std::string& message);

class ByteView;

class ByteView {
public:
    ByteView(const unsigned char* data, std::uint64_t size, bool bigEndian = false)
        : data_(data), size_(size), bigEndian_(bigEndian) {}
    explicit ByteView(const ByteBuffer& bytes, bool bigEndian = false)
        : ByteView(bytes.data(), bytes.size(), bigEndian) {}

    std::uint64_t size() const { return size_; }
    const unsigned char* data() const { return data_; }
    bool bigEndian() const { return bigEndian_; }
    void setBigEndian(bool on) { bigEndian_ = on; }

    // True when [offset, offset + length) lies inside the bytes; never overflows.
    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }

    // Each read returns false, leaving value unchanged, when a byte is missing.
    bool readU8(std::uint64_t offset, std::uint8_t& value) const;
    bool readU16(std::uint64_t offset, std::uint16_t& value) const;
    bool readI16(std::uint64_t offset, std::int16_t& value) const;
    bool readU32(std::uint64_t offset, std::uint32_t& value) const;
    bool readI32(std::uint64_t offset, std::int32_t& value) const;

    // Unchecked decoders for sample loops whose whole range was checked first.
    std::uint16_t u16At(std::uint64_t offset) const;
    std::uint32_t u32At(std::uint64_t offset) const;
    std::uint64_t u64At(std::uint64_t offset) const;

private:
    const unsigned char* data_;
    std::uint64_t size_;
    bool bigEndian_;
};

// A file's bytes for the readers, copied with ordinary reads (never a mapping
// of the file, which a file shortened while it is read would turn into a bus
// error). The copy lives in memory reserved for the file's size and holes of
// a sparse file are never touched, so a reader that refuses a file after its
// headers costs little memory.
class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // False with a message when the file cannot be opened, is not a regular file
    // (checked without blocking on a pipe or device), or changes while it is read.
    bool open(const std::string& path, std::string& message);
    ByteView view() const;

private:
    void release();

    const unsigned char* data_ = nullptr;
    std::uint64_t size_ = 0;
    void* mapping_ = nullptr;
    ByteBuffer copy_;
};
