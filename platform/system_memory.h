#pragma once
// The computer's installed memory, which the grid and the file readers weigh
// what they are asked to hold against before they allocate it.

#include <cstdint>

// Installed physical memory in bytes; 0 when the system does not tell.
std::uint64_t physicalMemoryBytes();
