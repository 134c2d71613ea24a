#pragma once
// The command line of morvelian-invert: PICKS OUT and the run's settings,
// each at the run dialog's default when not given.

#include <string>
#include <vector>

#include "tomography/inversion_run.h"

struct InvertOptions {
    std::string picks, out;
    double cell = 0.0;   // m; 0: a quarter of the smallest receiver spacing, as the grid dialog offers
    double depth = 0.0;  // m; 0: half the line, as the grid dialog offers
    int nodes = 6;
    bool gridAsked = false;  // --cell, --depth or --nodes given: a grid refused is the command line's
    bool verbose = false;    // --verbose: the log's lines on standard error
    InversionSettings run;
};

// False with `error` set when the arguments are not a valid command line.
bool parseInvertOptions(const std::vector<std::string>& args, InvertOptions& options, std::string& error);

extern const char* const kInvertUsage;
