#include "tomography/inversion_copy.h"

#include <utility>

#include "platform/splines.h"
#include "tomography/tomogrid.h"

InversionCopy::InversionCopy(TomoDocument& source)
{
    // The large members stay out of the copy: moved aside and back, never
    // copied. Each step traces its rays afresh, so the copy needs none.
    std::vector<TraceSet> traces = std::move(source.traceSets);
    OwnedPtr<TomoGrid> grid = std::move(source.grid);
    OwnedPtr<TomoGrid> reference = std::move(source.referenceGrid);
    std::vector<std::vector<int>> rays = std::move(source.rays);
    std::vector<std::vector<std::uint16_t>> rayLinks = std::move(source.rayLinks);
    std::vector<unsigned int> rayHits = std::move(source.rayHits);
    std::vector<double> coverage = std::move(source.coverage);
    std::vector<double> attenuationCoverage = std::move(source.attenuationCoverage);
    doc = source;
    startFrequency = source.Q_freq;
    source.traceSets = std::move(traces);
    source.grid = std::move(grid);
    source.referenceGrid = std::move(reference);
    source.rays = std::move(rays);
    source.rayLinks = std::move(rayLinks);
    source.rayHits = std::move(rayHits);
    source.coverage = std::move(coverage);
    source.attenuationCoverage = std::move(attenuationCoverage);
}

void InversionCopy::copyModel(const TomoDocument& source)
{
    // The copy shares the grid's links; its cells and nodes still take a
    // second or two on a big survey, so a stop asked meanwhile is seen
    // before the reference is copied too (the run then ends unchanged).
    doc.grid = source.grid;
    if (doc.stopWanted())
        return;
    doc.saveModelAsReference();
}

void InversionCopy::copyComputedValuesInto(TomoDocument& target)
{
    for (std::size_t s = 0; s < target.ttArray.size() && s < doc.ttArray.size(); ++s)
        target.ttArray[s].ttCalcolati = doc.ttArray[s].ttCalcolati;
    for (std::size_t s = 0; s < target.att_array.size() && s < doc.att_array.size(); ++s)
        target.att_array[s].computed_attenuation = doc.att_array[s].computed_attenuation;
}

void InversionCopy::handOverTo(TomoDocument& target)
{
    copyComputedValuesInto(target);
    std::swap(target.grid, doc.grid);
    std::swap(target.referenceGrid, doc.referenceGrid);
    std::swap(target.coverageEnvelope, doc.coverageEnvelope);
    std::swap(target.rays, doc.rays);
    std::swap(target.raysModelPrint, doc.raysModelPrint);
    std::swap(target.rayLinks, doc.rayLinks);
    std::swap(target.rayHits, doc.rayHits);
    std::swap(target.coverage, doc.coverage);
    std::swap(target.attenuationCoverage, doc.attenuationCoverage);
    std::swap(target.info_density, doc.info_density);
    target.resetFromReference = doc.resetFromReference;
    target.referenceRMSE_tomography = doc.referenceRMSE_tomography;
    target.referenceRMSE_attenuation = doc.referenceRMSE_attenuation;
    target.discardedModelInverted = doc.discardedModelInverted;
    target.has_tomographic_info = doc.has_tomographic_info;
    target.has_tomographic_attenuation = doc.has_tomographic_attenuation;
    // A frequency set in the window during the run stands; the one the run
    // computed (none was set) goes back only over the one it started from.
    if (target.Q_freq == startFrequency)
        target.Q_freq = doc.Q_freq;
    target.lastStepTimes = doc.lastStepTimes;
}
