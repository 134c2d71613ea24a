#pragma once
// The document an inversion run computes on, on a thread of its own, while
// the window keeps painting from the document it was taken from. It holds
// everything the steps read and write; not the trace samples, which they
// never read. Between steps (no thread at work) the computed values go back
// to the window's document; at the end of the run the model reached does.

#include "document/tomodocument.h"

class InversionCopy {
public:
    // Everything but the traces and the grids, taken on the caller's thread.
    explicit InversionCopy(TomoDocument& source);
    // The working grid copied and kept as the reference model too (not once
    // the run's stop is set). Reads the source only: it may run on another
    // thread while nothing changes it.
    void copyModel(const TomoDocument& source);
    // The computed times and attenuation of every shot, after a whole step.
    void copyComputedValuesInto(TomoDocument& target);
    // The model reached and all the run made of it (grids, rays, coverage,
    // information density, flags) go to target; what target held is left
    // here, to be freed with this copy.
    void handOverTo(TomoDocument& target);

    TomoDocument doc;

private:
    double startFrequency = 0.0;  // the source's signal frequency when taken
};
