#pragma once
// "Restore previous model" beside the document: the grid of the reference
// model and the rays traced through it are built on a copy, on a thread of
// their own, while the window keeps painting from the document (a big
// survey's rays take minutes). The document changes only when the whole
// model is handed over; a restore stopped on the way leaves it as it was.

#include "tomography/inversion_copy.h"

#include <atomic>

class ModelRestore {
public:
    // Whether `source` has a model to bring back.
    static bool possible(const TomoDocument& source);
    // Takes what the ray tracing reads (not the traces, nor the grids), on
    // the caller's thread.
    explicit ModelRestore(TomoDocument& source);
    // Builds the reference model's grid and traces its rays, counting the
    // shots traced in `shotsTraced` and giving up when `stop` is set. Reads
    // the source only: may run on another thread while nothing changes it.
    // False when stopped (or nothing to restore): the copy is then of no use.
    bool build(const TomoDocument& source, const std::atomic<bool>* stop, std::atomic<int>* shotsTraced);
    // The restored grid, its rays and computed values go to target, whose
    // reference is then used up; what target held stays here, to be freed
    // with this object.
    void handOverTo(TomoDocument& target);

private:
    InversionCopy work;
};
