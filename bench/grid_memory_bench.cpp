// Heap memory of a built grid per cell, which the grid set-up's memory check
// estimates before building, and how close the estimate comes.
#include <malloc.h>

#include <vector>

#include "bench_util.h"
#include "platform/splines.h"
#include "tomography/grid_memory.h"
#include "tomography/tomogrid.h"

namespace {

double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

}  // namespace

int main()
{
    const unsigned rows = 60, cols = 240, nV = 6;
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{-10.0, 260.0}, std::vector<double>{0.0, 0.0});
    malloc_trim(0);
    const double before = heapInUse();
    double measured = 0.0;
    {
        TomoGrid grid(rows, cols, nV, 1.0, ground);
        measured = heapInUse() - before;
    }
    const double cells = double(rows) * cols;
    bench::report("grid_bytes_per_cell_nV6", measured / cells, "B");
    bench::report("grid_bytes_estimate_over_measured_nV6", estimateGridSize(rows, cols, int(nV)).bytes / measured,
                  "ratio");
    return 0;
}
