#pragma once
// What morvelian-invert does around the run: the grid the grid dialog would
// offer for the survey, and the model written as text.

#include <string>

#include "tools/invert_options.h"

class Logger;
class TomoDocument;

// The command line read into `options` and its survey into `doc`, on a grid.
// 0 when both are ready; otherwise the exit code (2 for the command line,
// 1 for the file), the message written on standard error after `name`. A
// file without a pick is refused; receivers and shots far from the others
// (likely typos) are warned of on standard error. With --verbose the
// survey logs to `verboseLog`.
int readInversionCommand(int argc, char** argv, const std::string& name, InvertOptions& options,
                         TomoDocument& doc, Logger* verboseLog = nullptr);

// A grid of the options' cell size and depth (the grid dialog's defaults
// where not given) built on the survey's receivers and shots. 0 when built;
// otherwise `error` says why and the exit code is returned: 2 when the
// options asked for the grid refused, 1 when the file's line did.
int buildInversionGrid(TomoDocument& doc, const InvertOptions& options, std::string& error);

// One line per cell: x z v rays (x in the survey's coordinates, the cell
// centre's elevation, m/s, the picked rays crossing it), in the C locale.
std::string modelText(const TomoDocument& doc);
