/*
 * Cuts an entry's bytes into fixed-size chunks, checksums each and, when asked, deflates it on the
 * task pool, then emits the chunks in order through the output callback. add and addRead fill the
 * current chunk, and submit starts the work on a full chunk and queues its future in pending. When
 * more than maxPending chunks are in flight, emitOldest waits for the front one, writes it, folds
 * its CRC into the entry's and returns its buffers to spare for reuse. finish must come last: it
 * submits the partial chunk, drains the queue and adds the final deflate block.
 */
#include "entry_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "archive_extraction.h"
#include "platform/task_threads.h"

namespace {

constexpr int kDeflateLevel = 1;
constexpr int kRawDeflate = -15;  // window bits: no zlib header or trailer
constexpr int kMemoryLevel = 8;

// A deflate stream of its own, ended by a sync flush: byte-aligned and
// without a final block.
void deflateChunk(const std::vector<char>& in, std::size_t size, std::vector<char>& out)
{
    z_stream stream{};
    if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ArchiveError("the compressor cannot be started");
    // deflateBound plus a margin covers most inputs; the loop below doubles the buffer whenever
    // the sync flush still runs out of room.
    out.resize(deflateBound(&stream, uLong(size)) + 64);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = uInt(size);
    int result = Z_OK;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = uInt(out.size() - stream.total_out);
        result = deflate(&stream, Z_SYNC_FLUSH);
        if (result != Z_OK && result != Z_BUF_ERROR)
            break;
        // Room left means deflate took all the input and completed the flush; a full buffer may
        // still hide pending output.
        if (stream.avail_out > 0)
            break;
        out.resize(out.size() * 2);
    }
    const std::size_t produced = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_OK && result != Z_BUF_ERROR)
        throw ArchiveError("the compressor failed");
    out.resize(produced);
}

// The empty final block that ends a stream of sync-flushed chunks.
const std::vector<char>& finalBlock()
{
    // Built once on first use: empty input finished with Z_FINISH gives just the final block.
    static const std::vector<char> block = [] {
        z_stream stream{};
        std::vector<char> out(16);
        deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }();
    return block;
}

}  // namespace

struct EntryChunks::Chunk {
    std::vector<char> input = std::vector<char>(kChunkBytes);
    std::size_t size = 0;
    std::vector<char> deflated;
    std::uint32_t crc = 0;
};

// At least two, otherwise twice the pool's threads: 4 threads let 8 chunks wait, which bounds
// memory to about that many chunk buffers of input.
EntryChunks::EntryChunks(TaskThreads& pool, bool deflate, Output output)
    : pool(pool), deflate(deflate), output(std::move(output)),
      maxPending(std::max<std::size_t>(2, 2 * pool.maxThreadCount()))
{
}

EntryChunks::~EntryChunks()
{
    // A chunk being worked on holds its own bytes; waiting leaves no work of
    // a dropped entry running.
    for (auto& job : pending)
        if (job.second.valid())
            job.second.wait();
}

void EntryChunks::add(const char* data, std::size_t size)
{
    while (size > 0) {
        addRead([&](char* buffer, std::size_t capacity) {
            const std::size_t n = std::min(capacity, size);
            std::memcpy(buffer, data, n);
            data += n;
            size -= n;
            return n;
        });
    }
}

std::size_t EntryChunks::addRead(const std::function<std::size_t(char*, std::size_t)>& fill)
{
    if (!filling) {
        if (spare.empty()) {
            filling = std::make_shared<Chunk>();
        } else {
            filling = std::move(spare.back());
            spare.pop_back();
            // A reused chunk keeps its allocated buffers; only size is reset.
            filling->size = 0;
        }
    }
    const std::size_t n = fill(filling->input.data() + filling->size, kChunkBytes - filling->size);
    filling->size += n;
    if (filling->size == kChunkBytes)
        submit();
    return n;
}

void EntryChunks::submit()
{
    std::shared_ptr<Chunk> chunk = std::move(filling);
    filling.reset();
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> future = done->get_future();
    // Copied so the task captures no pointer to this object, only the shared chunk and the
    // promise.
    const bool deflating = deflate;
    pool.start([chunk, done, deflating] {
        try {
            chunk->crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk->input.data()), uInt(chunk->size)));
            if (deflating)
                deflateChunk(chunk->input, chunk->size, chunk->deflated);
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    pending.emplace_back(std::move(chunk), std::move(future));
    while (pending.size() > maxPending)
        emitOldest();
}

void EntryChunks::emitOldest()
{
    auto [chunk, future] = std::move(pending.front());
    pending.pop_front();
    // get rethrows a compressor failure from the worker here, on the caller's thread.
    future.get();
    const std::vector<char>& bytes = deflate ? chunk->deflated : chunk->input;
    const std::size_t n = deflate ? chunk->deflated.size() : chunk->size;
    output(bytes.data(), n);
    // crc32_combine takes the chunk's uncompressed length, so chunks must be folded in their
    // original order, as the queue keeps them.
    crc_ = std::uint32_t(crc32_combine(crc_, chunk->crc, z_off_t(chunk->size)));
    size_ += chunk->size;
    written_ += n;
    spare.push_back(std::move(chunk));
}

void EntryChunks::finish()
{
    if (filling && filling->size > 0)
        submit();
    filling.reset();
    while (!pending.empty())
        emitOldest();
    // With nothing added, a deflated entry consists of this final block alone.
    if (deflate) {
        const std::vector<char>& end = finalBlock();
        output(end.data(), end.size());
        written_ += end.size();
    }
}
