#include "platform/memory_reuse.h"

#include "common/sanitizer_build.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

#include "common/peak_memory.h"

namespace {

// Touches a picture-sized buffer and frees it; what the heap then holds free.
std::size_t freeHeapAfterABuffer(std::size_t bytes)
{
    auto* buffer = static_cast<char*>(std::malloc(bytes));
    std::memset(buffer, 1, bytes);
    asm volatile("" : : "r"(buffer) : "memory");
    std::free(buffer);
    return mallinfo2().fordblks;
}

// Under a sanitizer its own allocator replaces glibc's, which mallopt tunes
// and mallinfo2 reads: neither case would measure the heap it names.
constexpr const char* kSanitizerHeap =
    "built with a sanitizer: its allocator replaces glibc's, which mallopt tunes and mallinfo2 reads";

// Resident memory now, MiB.
double residentMib() { return double(peak_memory::residentBytes()) / 1048576.0; }

} // namespace

// Each test runs in a process of its own: the default, which maps such a
// buffer and gives it back when freed, is what the first case sees.
TEST(MemoryReuse, ByDefaultAFreedBufferGoesBackToTheSystem)
{
    if (sanitizer_build::kOwnHeap)
        GTEST_SKIP() << kSanitizerHeap;
    EXPECT_LT(freeHeapAfterABuffer(24u << 20), 8u << 20);
}

TEST(MemoryReuse, AFreedBufferStaysForTheNextAllocation)
{
    if (sanitizer_build::kOwnHeap)
        GTEST_SKIP() << kSanitizerHeap;
    keepFreedMemoryForReuse();
    EXPECT_GE(freeHeapAfterABuffer(24u << 20), 24u << 20);
}

// A survey's blocks freed below one still in use: the heap keeps them all,
// however many, until they are given back.
TEST(MemoryReuse, FreedBlocksBelowOneInUseGoBackWhenGivenBack)
{
    if (sanitizer_build::kOwnHeap)
        GTEST_SKIP() << kSanitizerHeap;
    keepFreedMemoryForReuse();
    // Blocks an earlier test of the same process freed would be reused.
    giveFreedMemoryBack();
    const double before = residentMib();
    std::vector<char*> blocks;
    for (int i = 0; i < 256; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(1u << 20)));
        std::memset(blocks.back(), 1, 1u << 20);
    }
    char* inUse = static_cast<char*>(std::malloc(64));
    asm volatile("" : : "r"(inUse) : "memory");
    for (char* block : blocks)
        std::free(block);
    EXPECT_GT(residentMib() - before, 240.0);
    giveFreedMemoryBack();
    EXPECT_LT(residentMib() - before, 40.0);
    std::free(inUse);
}
