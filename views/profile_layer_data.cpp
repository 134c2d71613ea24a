/*
 * Builds the VTK data of a tomography profile: a structured grid of cell centres, one named double
 * array per layer, and a value range per layer. buildVelocityLayerOf makes the grid and refills
 * drawnCells. The gradient, Laplacian and density ranges are then taken over those flags as the
 * last velocity build left them. Attenuation and Q take their ranges from the grid's cells.
 * attachableArray hands out an array only when its length matches the grid's point count.
 */
#include "views/profile_layer_data.h"

#include "document/quality_factor.h"
#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

#include <iostream>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkStructuredGrid.h>

using namespace profile;

namespace {

// A null document and a document without a grid both give null.
const TomoGrid* documentGrid(const TomoDocument* doc)
{
    return doc && doc->grid ? doc->grid.get() : nullptr;
}

// Each call makes a new array, so anyone holding the previous array keeps it unchanged.
vtkSmartPointer<vtkDoubleArray> newArray(const char* name, const std::vector<double>& values)
{
    auto array = vtkSmartPointer<vtkDoubleArray>::New();
    array->SetName(name);
    array->SetNumberOfComponents(1);
    array->SetNumberOfTuples(vtkIdType(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k)
        array->SetValue(vtkIdType(k), values[k]);
    return array;
}

std::pair<double, double> asPair(const LayerRange& range)
{
    return {range.min, range.max};
}

} // namespace

// Each index of layerRanges is taken as a ProfileLayer and gets the default LayerRange.
ProfileLayerData::ProfileLayerData()
{
    for (std::size_t i = 0; i < layerRanges.size(); ++i)
        resetRanges(ProfileLayer(i));
}

// The reference lets callers replace the array itself. Velocity, and any value outside the listed
// cases, give velocityArray.
vtkSmartPointer<vtkDoubleArray>& ProfileLayerData::layerArray(ProfileLayer layer)
{
    switch (layer) {
    case ProfileLayer::VerticalGradient: return verticalGradientArray;
    case ProfileLayer::NormalizedGradient: return normalizedGradientArray;
    case ProfileLayer::Laplacian: return laplacianArray;
    case ProfileLayer::InformationDensity: return densityArray;
    case ProfileLayer::Attenuation: return attenuationArray;
    case ProfileLayer::QFactor: return qFactorArray;
    case ProfileLayer::Velocity: break;
    }
    return velocityArray;
}

vtkDoubleArray* ProfileLayerData::attachableArray(ProfileLayer layer)
{
    vtkDoubleArray* array = layerArray(layer);
    // A layer built for another grid is refused: an array of 200 values against a grid of 180
    // points gives null, as does any layer before a grid exists.
    if (!array || !grid || array->GetNumberOfTuples() != grid->GetNumberOfPoints())
        return nullptr;
    return array;
}

void ProfileLayerData::resetRanges(ProfileLayer layer)
{
    layerRange(layer) = asPair(LayerRange());
}

void ProfileLayerData::storeLayer(ProfileLayer layer, const char* name, const std::vector<double>& values,
                                  const LayerRange& range)
{
    layerArray(layer) = newArray(name, values);
    layerRange(layer) = asPair(range);
}

void ProfileLayerData::buildVelocityLayerOf(const TomoDocument* doc)
{
    const TomoGrid* cells = documentGrid(doc);
    if (!cells)
        return;
    const std::vector<double> velocity = cellVelocities(*cells);
    // One to_be_draw flag per cell, in cell order, for the ranges of the later layers.
    drawnCells.clear();
    for (const GridCell& cell : cells->cells)
        drawnCells.push_back(cell.to_be_draw);
    // The velocity range is stored even when the grid is rejected below.
    const LayerRange velocityRange = rangeOverFlagged(velocity, drawnCells);
    layerRange(ProfileLayer::Velocity) = asPair(velocityRange);

    // A grid of 10 rows and 20 columns needs exactly 200 cells; 199 or 201 give no grid.
    if (cells->cells.empty() || std::size_t(cells->righe) * cells->col != cells->cells.size()) {
        // No usable grid (no cells, or a cell list that does not fill the
        // rows and columns): there is no profile to show.
        if (!cells->cells.empty())
            std::cerr << "vtkViewer: the grid's cell list does not match its dimensions" << std::endl;
        // drawnCells and the velocity range keep what this build set.
        grid = nullptr;
        points = nullptr;
        velocityArray = nullptr;
        return;
    }

    grid = vtkSmartPointer<vtkStructuredGrid>::New();
    points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(vtkIdType(cells->cells.size()));
    std::vector<vtkIdType> blanked;
    // Point k is the centre of cell k, so the cell list is read with columns varying fastest, as
    // VTK orders a structured grid's points.
    for (std::size_t k = 0; k < cells->cells.size(); ++k) {
        const GridCell& cell = cells->cells[k];
        if (!cell.to_be_draw)
            blanked.push_back(vtkIdType(k));
        const ProfilePoint centre = cellCentre(*cells, cell, doc->xOffset);
        points->SetPoint(vtkIdType(k), centre.x, centre.y, 0.0);
    }
    storeLayer(ProfileLayer::Velocity, "Isovalues", velocity, velocityRange);
    // Columns are the grid's first dimension and rows its second, with a single layer in depth.
    grid->SetDimensions(int(cells->col), int(cells->righe), 1);
    grid->SetPoints(points);
    grid->GetPointData()->SetScalars(velocityArray);
    // Blanked cells keep their points and values in the grid but are marked hidden.
    for (vtkIdType id : blanked)
        grid->BlankPoint(id);
}

void ProfileLayerData::buildGradientLayerOf(const TomoDocument* doc, bool normalized)
{
    const TomoGrid* cells = documentGrid(doc);
    if (!cells)
        return;
    // Velocities are recomputed from the cells on every build, not taken from velocityArray.
    const std::vector<double> values = verticalGradientValues(*cells, cellVelocities(*cells), normalized);
    storeLayer(normalized ? ProfileLayer::NormalizedGradient : ProfileLayer::VerticalGradient,
               normalized ? "NormalizedVerticalGradientIsovalues" : "VerticalGradientIsovalues", values,
               rangeOverFlagged(values, drawnCells));
}

void ProfileLayerData::buildVerticalGradientLayerOf(const TomoDocument* doc)
{
    buildGradientLayerOf(doc, false);
}

void ProfileLayerData::buildNormalizedVerticalGradientLayerOf(const TomoDocument* doc)
{
    buildGradientLayerOf(doc, true);
}

void ProfileLayerData::buildLaplacianLayerOf(const TomoDocument* doc)
{
    const TomoGrid* cells = documentGrid(doc);
    if (!cells)
        return;
    const std::vector<double> values = laplacianValues(*cells, cellVelocities(*cells));
    storeLayer(ProfileLayer::Laplacian, "LaplacianIsovalues", values, rangeOverFlagged(values, drawnCells));
}

void ProfileLayerData::buildInformationDensityLayerOf(const TomoDocument* doc)
{
    const TomoGrid* cells = documentGrid(doc);
    if (!cells)
        return;
    const std::vector<double> density = informationDensityValues(doc->info_density, cells->cells.size());
    storeLayer(ProfileLayer::InformationDensity, "information_density", density,
               rangeOverFlagged(density, drawnCells));
}

void ProfileLayerData::buildAttenuationLayerOf(const TomoDocument* doc)
{
    // The range is reset first, so a document without attenuation leaves the default range and no
    // array.
    resetRanges(ProfileLayer::Attenuation);
    const TomoGrid* cells = documentGrid(doc);
    if (!cells || !doc->has_attenuation) {
        // An older array may belong to another grid: no array, no scalars.
        attenuationArray = nullptr;
        return;
    }
    const std::vector<double> values = attenuationValues(*cells, cellVelocities(*cells));
    // This range is taken over the grid's drawn cells, so it does not depend on drawnCells.
    storeLayer(ProfileLayer::Attenuation, "Attenuation", values, rangeOverDrawnCells(values, *cells));
}

void ProfileLayerData::buildQFactorLayerOf(const TomoDocument* doc)
{
    // As with attenuation, a missing grid leaves the default range and no array.
    resetRanges(ProfileLayer::QFactor);
    const TomoGrid* cells = documentGrid(doc);
    if (!cells) {
        qFactorArray = nullptr;
        return;
    }
    // The frequency rule of the exported Q columns: the view shows what the files hold.
    const double frequency = qualityFactorFrequency(doc->Q_freq);
    const std::vector<double> values = qFactorValues(*cells, cellVelocities(*cells), frequency);
    storeLayer(ProfileLayer::QFactor, "Q factor", values, rangeOverDrawnCells(values, *cells));
}

void ProfileLayerData::buildDerivedLayersOf(const TomoDocument* doc)
{
    // Velocity is not rebuilt here, so the first four layers take their ranges from drawnCells as
    // the last velocity build left it.
    buildVerticalGradientLayerOf(doc);
    buildNormalizedVerticalGradientLayerOf(doc);
    buildLaplacianLayerOf(doc);
    buildInformationDensityLayerOf(doc);
    buildAttenuationLayerOf(doc);
    // Q too: a Q array kept from an earlier run would belong to another model.
    buildQFactorLayerOf(doc);
}
