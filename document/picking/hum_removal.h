#pragma once
// Hum in a trace: a sine of the mains or of a machine that runs through the whole
// record at one amplitude and phase. Measured where the trace holds only
// noise, it can be taken out everywhere, and an arrival weaker than the hum
// stands out of what noise is left. Samples too far apart to carry the
// lowest hum looked for (20 Hz) are searched for none.

#include <cstddef>
#include <vector>

// Two sines whose frequencies differ by less than a quarter of a cycle over
// a stretch cannot be told apart on it: the search tries frequencies that
// far apart, and takes a sine that close to the mains' for the mains' hum.
constexpr double kHumResolution = 0.25;  // cycles over the stretch

// When the longest heard stretch of x in [from, to) owes most of its energy
// to a 50 or 60 Hz sine or to one of shotHumHz (the hum the shot's other
// traces showed; 0 for none), each over one period at least, or the larger
// share of it to another machine's sine of 20 to 100 Hz over four periods
// (one the stretch cannot tell from the mains' is the mains'), subtracts
// that sine from every heard sample of x and returns true. Where
// the shot's traces showed the mains' hum, the stretch's first part may tell
// it, where a weak arrival later in the stretch holds much of its energy.
bool removeHum(std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to, double dt,
               double shotHumHz = 0.0);

// The sine of a machine (20 to 100 Hz) that the longest heard stretch of x
// in [from, to) owes the larger share of its energy to, over `periods` of its
// periods at least: its frequency (Hz; 0 when the stretch holds none, the
// mains' when it cannot tell it from them) and the length of the stretch it
// was told on (s).
struct MachineHum {
    double hz = 0.0;
    double seconds = 0.0;
};
MachineHum machineHum(const std::vector<double>& x, const std::vector<char>& silent, std::size_t from, std::size_t to,
                      double dt, double periods);
