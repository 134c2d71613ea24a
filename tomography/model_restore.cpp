/*
 * Brings back the reference model through a working copy of the document. possible requires a
 * reference grid, a pending restore flag and a topography. build makes a new grid from the
 * reference's slowness, draw flags and attenuation on the copy, then traces its rays there.
 * handOverTo swaps the new grid, rays, links, hits and coverage into the target. When build
 * returns false, the copy's grid or rays may be unfinished.
 */
#include "tomography/model_restore.h"

#include <utility>

#include "platform/splines.h"
#include "tomography/tomogrid.h"

bool ModelRestore::possible(const TomoDocument& source)
{
    return source.referenceGrid != nullptr && source.resetFromReference && source.topography != nullptr;
}

ModelRestore::ModelRestore(TomoDocument& source) : work(source) {}

bool ModelRestore::build(const TomoDocument& source, const std::atomic<bool>* stop, std::atomic<int>* shotsTraced)
{
    if (!possible(source))
        return false;
    const TomoGrid& ref = *source.referenceGrid;
    const std::vector<double> coefficients = ref.attenuationVector();
    auto* restored = new TomoGrid(ref.righe, ref.col, ref.nV, ref.aLato, ref.slownessVector(), ref.drawFlags(),
                                  coefficients, *source.topography);
    restored->setAttenuationVector(coefficients);
    work.doc.grid.reset(restored);
    if (stop && stop->load())
        return false;
    // The copy holds the caller's atomics only while tracing and is pointed away from them
    // afterwards, so nothing left in it refers to them.
    work.doc.stopRequest = stop;
    work.doc.shotsTraced = shotsTraced;
    work.doc.traceRaysThreaded();
    work.doc.stopRequest = nullptr;
    work.doc.shotsTraced = nullptr;
    return !(stop && stop->load());
}

void ModelRestore::handOverTo(TomoDocument& target)
{
    work.copyComputedValuesInto(target);
    // Swapping rather than assigning leaves the target's old grid and rays in the copy, where they
    // are freed with this object.
    std::swap(target.grid, work.doc.grid);
    std::swap(target.rays, work.doc.rays);
    std::swap(target.raysModelPrint, work.doc.raysModelPrint);
    std::swap(target.rayLinks, work.doc.rayLinks);
    std::swap(target.rayHits, work.doc.rayHits);
    std::swap(target.coverage, work.doc.coverage);
    // The tracing keeps the attenuation coverage it finds, sized to the grid.
    target.attenuationCoverage.resize(target.rayHits.size(), 0.0);
    // The misfit shown is the restored model's: none for a starting model.
    target.RMSE_tomography = target.referenceRMSE_tomography;
    target.RMSE_attenuation = target.referenceRMSE_attenuation;
    // possible() is then false until rebuildModelGrid sets the flag again.
    target.resetFromReference = false;
}
