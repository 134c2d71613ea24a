#pragma once
// An archive entry's bytes cut into chunks of a megabyte, each checksummed
// and, for a deflated entry, deflated on a thread of its own: one thread
// deflating a large survey's 130 MB of members took half a second of a save.
// Chunks reach the output in their order. Each deflated chunk is a deflate
// stream of its own closed by a sync flush, not a final block, so that their
// concatenation and one empty final block make a single stream any reader
// inflates; at level 1 the lost window across chunks costs a few bytes.

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>

class TaskThreads;

class EntryChunks {
public:
    using Output = std::function<void(const char* data, std::size_t size)>;
    EntryChunks(TaskThreads& pool, bool deflate, Output output);
    ~EntryChunks();
    EntryChunks(const EntryChunks&) = delete;
    EntryChunks& operator=(const EntryChunks&) = delete;

    void add(const char* data, std::size_t size);
    // A chunk filled by fill(buffer, capacity), which returns the bytes it
    // put there (0 at the end of the entry's bytes): spares a copy when they
    // are read from a file.
    std::size_t addRead(const std::function<std::size_t(char* buffer, std::size_t capacity)>& fill);
    // Sends what is left and the deflate stream's end; then the figures hold.
    void finish();

    std::uint32_t crc() const { return crc_; }
    std::uint64_t size() const { return size_; }
    std::uint64_t written() const { return written_; }

    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

private:
    struct Chunk;
    void submit();
    void emitOldest();

    TaskThreads& pool;
    const bool deflate;
    Output output;
    std::shared_ptr<Chunk> filling;
    std::deque<std::pair<std::shared_ptr<Chunk>, std::future<void>>> pending;
    std::vector<std::shared_ptr<Chunk>> spare;
    std::size_t maxPending;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t written_ = 0;
};
