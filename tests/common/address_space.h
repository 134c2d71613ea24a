#pragma once
// The virtual memory a test process holds, for tests that limit it (with
// setrlimit(RLIMIT_AS)) in a child process to make an allocation or a
// thread's stack fail.

#include <cstddef>
#include <cstdio>

// Virtual memory of this process in bytes, 0 when unknown.
inline std::size_t addressSpaceInUse()
{
    unsigned long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    const int read = std::fscanf(statm, "%lu", &pages);
    std::fclose(statm);
    return read == 1 ? std::size_t(pages) * 4096 : 0;
}
