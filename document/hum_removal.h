#pragma once
// Hum in a trace: a sine of the mains or of a machine that runs through the whole
// record at one amplitude and phase. Measured where the trace holds only
// noise, it can be taken out everywhere, and an arrival weaker than the hum
// stands out of what noise is left.

#include <cstddef>
#include <vector>

// When the longest heard stretch of x in [from, to) (at least one period of
// the hum) owes most of its energy to a 50 or 60 Hz sine, subtracts that
// sine from every heard sample of x and returns true.
bool removeHum(std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to, double dt);
