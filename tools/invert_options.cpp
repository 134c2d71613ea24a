/*
 * Turns the tool's arguments into InvertOptions: words starting with "--" are options, every other
 * word is a file name, and exactly two file names, PICKS then OUT, are required. Each option
 * except --verbose takes the next word as its value, which is checked against its range. The first
 * bad option, value or file count stops parsing with a message in `error`. Options not given keep
 * the defaults InvertOptions already holds, and a repeated option keeps its last value.
 */
#include "tools/invert_options.h"

#include <cmath>
#include <locale>
#include <sstream>

// Printed after each command-line error, so its options and ranges should match the checks in
// parseInvertOptions.
const char* const kInvertUsage =
    "usage: morvelian-invert PICKS OUT [--cell M] [--depth M] [--nodes N] [--iterations N]\n"
    "                        [--smoothing N] [--type T] [--threads N] [--start picks|law] [--verbose]\n"
    "  PICKS  a travel-time file (.otte, .txt, .xyz, .csv, .sgt)\n"
    "  OUT    the model reached, one line per cell: x z v rays\n"
    "  --cell M        cell size, m (default: a quarter of the smallest receiver spacing)\n"
    "  --depth M       depth of the grid, m (default: half the line)\n"
    "  --nodes N       nodes per cell side (default 6)\n"
    "  --iterations N  steps at most (default 10)\n"
    "  --smoothing N   smoothing half-width, cells (default 4)\n"
    "  --type T        smoothing: 0 uniform, 1 linear, 2 Gaussian, 3 ray based (default 3)\n"
    "  --threads N     threads (default: all)\n"
    "  --start S       starting model: picks (a gradient fitted to them, default) or law\n"
    "  --verbose       the log's lines on standard error\n";

namespace {

// The whole text as a number in the C locale, whatever the user's.
template <class T>
bool numberOf(const std::string& text, T& value)
{
    std::istringstream in(text);
    // The C locale keeps "2.5" valid whatever decimal separator the user's locale has.
    in.imbue(std::locale::classic());
    in >> value;
    // Succeeds only when the whole text was consumed: "6x" reads 6 but leaves "x", so eof is false
    // and the value is refused.
    return !in.fail() && in.eof();
}

}  // namespace

bool parseInvertOptions(const std::vector<std::string>& args, InvertOptions& options, std::string& error)
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A prefix test, so "-5" or a lone "-" count as file names.
        if (arg.rfind("--", 0) != 0) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        // Every option from here on takes a value, so a trailing "--cell" with nothing after it is
        // refused.
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        bool ok = false;
        const char* expected = "";
        // Set from the option's name before its value is checked, so buildInversionGrid can blame
        // the command line (exit 2) when a grid it asked for is refused.
        options.gridAsked = options.gridAsked || arg == "--cell" || arg == "--depth" || arg == "--nodes";
        if (arg == "--cell") {
            ok = numberOf(value, options.cell) && options.cell > 0.0 && std::isfinite(options.cell);
            expected = " (a cell side in metres, a finite number greater than 0)";
        } else if (arg == "--depth") {
            ok = numberOf(value, options.depth) && options.depth > 0.0 && std::isfinite(options.depth);
            expected = " (a depth in metres, a finite number greater than 0)";
        } else if (arg == "--nodes") {
            ok = numberOf(value, options.nodes) && options.nodes >= 2 && options.nodes <= 99;
            expected = " (a whole number from 2 to 99)";
        } else if (arg == "--iterations")
            ok = numberOf(value, options.run.externalIterations) && options.run.externalIterations >= 0;
        else if (arg == "--smoothing")
            ok = numberOf(value, options.run.smoothing) && options.run.smoothing >= 0;
        else if (arg == "--type")
            ok = numberOf(value, options.run.smoothingType) && options.run.smoothingType >= 0 &&
                 options.run.smoothingType <= 3;
        else if (arg == "--threads")
            ok = numberOf(value, options.run.threads) && options.run.threads >= 0;
        else if (arg == "--start") {
            // Any word but "picks" sets the flag false, and only "law" is also accepted.
            ok = value == "picks" || value == "law";
            options.run.startFromPicks = value == "picks";
        } else {
            error = "unknown option " + arg;
            return false;
        }
        if (!ok) {
            // `expected` stays empty for options without a range text, so "--threads -1" gives
            // just "invalid value for --threads: -1".
            error = "invalid value for " + arg + ": " + value + expected;
            return false;
        }
    }
    if (files.size() != 2) {
        error = "expected PICKS and OUT, got " + std::to_string(files.size()) + " file names";
        return false;
    }
    options.picks = files[0];
    options.out = files[1];
    return true;
}
