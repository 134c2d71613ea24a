#pragma once
// Spreads matched to the receiver positions in the trace headers.

#include <vector>

#include "records.h"

// The receivers of a trace set, (receiverX, receiverZ) of every trace in order.
GeophoneString receiversOfTraceSet(const TraceSet& set);

// Index of the first spread whose receivers lie at the same x positions
// (elevations are not compared); -1 when there is none or receivers is empty.
int matchingSpread(const std::vector<GeophoneString>& spreads, const GeophoneString& receivers);

// The matching spread, or the receivers appended as a new spread: its index.
int spreadForReceivers(std::vector<GeophoneString>& spreads, const GeophoneString& receivers);
