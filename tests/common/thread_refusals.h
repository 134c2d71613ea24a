#pragma once
// The ways a process near its thread limit refuses threads, for tests of the
// code that starts them: every thread, every thread after two started, one
// thread among others that start.

#include <cstddef>
#include <limits>

struct ThreadRefusalCase {
    const char* name;
    std::size_t first;  // the first creation refused, 1: the next
    std::size_t count;  // creations refused from it
};

inline constexpr ThreadRefusalCase kThreadRefusals[] = {
    {"every thread refused", 1, std::numeric_limits<std::size_t>::max()},
    {"refused after two started", 3, std::numeric_limits<std::size_t>::max()},
    {"the second refused alone", 2, 1},
};
