#pragma once
// The NAME.expected files that the segyio fixture scripts write beside each
// shot file: what an independent reader finds in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

struct ExpectedFile {
    std::size_t traces = 0, samples = 0;
    double interval = 0;
    std::vector<double> sourceX, receiverX;
    std::vector<std::vector<double>> values;
};

// "traces samples interval_s", then per trace "sourceX receiverX" and its samples.
inline ExpectedFile readExpected(const std::string& path)
{
    std::ifstream in(path);
    in.imbue(std::locale::classic());
    ExpectedFile e;
    in >> e.traces >> e.samples >> e.interval;
    for (std::size_t t = 0; t < e.traces; ++t) {
        double sx, gx;
        in >> sx >> gx;
        e.sourceX.push_back(sx);
        e.receiverX.push_back(gx);
        std::vector<double> v(e.samples);
        for (double& x : v)
            in >> x;
        e.values.push_back(v);
    }
    EXPECT_TRUE(in) << path;
    return e;
}

// Runs a fixture script of this folder into dir: its exit status, 77 when
// python3-segyio is not installed.
inline int runSegyioScript(const std::string& script, const std::string& dir)
{
    const std::string command = "/usr/bin/python3 " + std::string(MORVELIAN_TEST_SOURCE) + "/traces_io/" + script +
                                " " + dir + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
