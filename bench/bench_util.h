#pragma once
// Timing helpers for the benchmarks: medians of repeated runs.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

template <class F>
double medianSeconds(int runs, F&& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Processor seconds the whole process spends on `work`, every thread counted:
// on a busy machine a steadier measure of the work done than the wall clock.
template <class F>
double processorSeconds(F&& work)
{
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

inline void report(const char* name, double value, const char* unit)
{
    std::printf("%s %.6g %s\n", name, value, unit);
    std::fflush(stdout);
}

inline void report(const std::string& name, double value, const std::string& unit)
{
    report(name.c_str(), value, unit.c_str());
}

// The load average over the last minute (-1 when unknown): the machine may
// be shared, and a figure means little without it.
inline double loadAverage()
{
    double load = -1.0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1.0;
        std::fclose(file);
    }
    return load;
}

// A line "Key: value kB" of /proc/self/status in MiB (-1 when unknown).
inline double statusMib(const char* key)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return -1.0;
}

// The process's resident memory now, and the most it has held since it
// started or since resetPeakResident().
inline double residentMib() { return statusMib("VmRSS"); }
inline double peakResidentMib() { return statusMib("VmHWM"); }
inline void resetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

}  // namespace bench
