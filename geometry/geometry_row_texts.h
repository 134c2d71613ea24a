#pragma once
// The words the geometry dialogs show for a shot or a spread, and the id a
// shot gets in a shot geometry file.

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "document/records.h"

// The trace set of a shot when its id designates one holding traces; else null.
const TraceSet* recordedTraceSet(const TravelTimeRecord& shot, const std::vector<TraceSet>& traceSets);

// Rich text of shot row i. A fresh row ends " m.</b>", a row rewritten after an
// edit " m</b>". Shots without a recorded trace set are named by their index.
QString shotRowText(const std::vector<TravelTimeRecord>& shots, const std::vector<TraceSet>& traceSets, std::size_t i,
                    bool afterEdit);

// The name a trace file is shown by: its own name, without the folder it
// was read from (for a reopened project, the folder it was extracted to).
QString traceFileName(const std::string& path);

// Rich text of spread row j: its index and the x of every point, each followed by a blank.
QString spreadRowText(const GeophoneString& spread, std::size_t j);

// The shot's file name as the rows show it (without its folder), or
// "shot_id_<i>" for a shot without one (no trace sets, no recorded trace
// set, an S-wave pair).
std::string shotFileId(const std::vector<TravelTimeRecord>& shots, const std::vector<TraceSet>& traceSets,
                       std::size_t i);

// The x of every point, each followed by a blank.
QString xPositionsText(const GeophoneString& spread);

// A position as the rows show it: at most 6 significant digits.
QString positionText(double value);
