#pragma once
// The process's peak resident memory, read from /proc, for tests that show a
// hostile file is refused before it costs memory. Linux only.

#include <cstdint>
#include <fstream>
#include <string>

namespace peak_memory {

// A "kB" line of /proc/self/status in bytes; 0 when it is absent.
inline std::uint64_t statusBytes(const std::string& wanted)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

// Starts a new peak from the memory resident now.
inline void reset() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Peak resident memory (VmHWM) since the start or the last reset.
inline std::uint64_t bytes() { return statusBytes("VmHWM:"); }

// Resident memory now (VmRSS).
inline std::uint64_t residentBytes() { return statusBytes("VmRSS:"); }

}  // namespace peak_memory
