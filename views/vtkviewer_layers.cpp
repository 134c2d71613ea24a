// The profile view's layers: the structured grid of cell centres and one
// array per quantity, each with its range over the drawn cells.
#include "views/vtkviewer.h"

#include "document/quality_factor.h"
#include "document/tomodocument.h"
#include "tomography/tomogrid.h"
#include "views/profile_layer_values.h"

#include <iostream>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkStructuredGrid.h>

using namespace profile;

namespace {

const TomoGrid* documentGrid(const TomoDocument* doc)
{
    return doc && doc->grid ? doc->grid.get() : nullptr;
}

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

void vtkViewer::resetRanges(ProfileLayer layer)
{
    layerRange(layer) = asPair(LayerRange());
}

void vtkViewer::storeLayer(ProfileLayer layer, const char* name, const std::vector<double>& values,
                          const LayerRange& range)
{
    layerArray(layer) = newArray(name, values);
    layerRange(layer) = asPair(range);
}

void vtkViewer::buildVelocityLayer()
{
    const TomoGrid* cells = documentGrid(tomoDoc);
    if (!cells)
        return;
    const std::vector<double> velocity = cellVelocities(*cells);
    drawnCells.clear();
    for (const GridCell& cell : cells->cells)
        drawnCells.push_back(cell.to_be_draw);
    const LayerRange velocityRange = rangeOverFlagged(velocity, drawnCells);
    layerRange(ProfileLayer::Velocity) = asPair(velocityRange);

    if (cells->cells.empty() || std::size_t(cells->righe) * cells->col != cells->cells.size()) {
        // No usable grid (no cells, or a cell list that does not fill the
        // rows and columns): there is no profile to show.
        if (!cells->cells.empty())
            std::cerr << "vtkViewer: the grid's cell list does not match its dimensions" << std::endl;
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
    for (std::size_t k = 0; k < cells->cells.size(); ++k) {
        const GridCell& cell = cells->cells[k];
        if (!cell.to_be_draw)
            blanked.push_back(vtkIdType(k));
        const ProfilePoint centre = cellCentre(*cells, cell, tomoDoc->xOffset);
        points->SetPoint(vtkIdType(k), centre.x, centre.y, 0.0);
    }
    storeLayer(ProfileLayer::Velocity, "Isovalues", velocity, velocityRange);
    grid->SetDimensions(int(cells->col), int(cells->righe), 1);
    grid->SetPoints(points);
    grid->GetPointData()->SetScalars(velocityArray);
    for (vtkIdType id : blanked)
        grid->BlankPoint(id);
}

void vtkViewer::buildVerticalGradientLayer()
{
    const TomoGrid* cells = documentGrid(tomoDoc);
    if (!cells)
        return;
    gradientValues = verticalGradientValues(*cells, cellVelocities(*cells), false);
    storeLayer(ProfileLayer::VerticalGradient, "VerticalGradientIsovalues", gradientValues,
               rangeOverFlagged(gradientValues, drawnCells));
}

void vtkViewer::buildNormalizedVerticalGradientLayer()
{
    const TomoGrid* cells = documentGrid(tomoDoc);
    if (!cells)
        return;
    gradientValues = verticalGradientValues(*cells, cellVelocities(*cells), true);
    storeLayer(ProfileLayer::NormalizedGradient, "NormalizedVerticalGradientIsovalues", gradientValues,
               rangeOverFlagged(gradientValues, drawnCells));
}

void vtkViewer::buildLaplacianLayer()
{
    const TomoGrid* cells = documentGrid(tomoDoc);
    if (!cells)
        return;
    laplacianValues = profile::laplacianValues(*cells, cellVelocities(*cells));
    storeLayer(ProfileLayer::Laplacian, "LaplacianIsovalues", laplacianValues,
               rangeOverFlagged(laplacianValues, drawnCells));
}

void vtkViewer::buildInformationDensityLayer()
{
    const TomoGrid* cells = documentGrid(tomoDoc);
    if (!cells)
        return;
    const std::vector<double> density = informationDensityValues(tomoDoc->info_density, cells->cells.size());
    storeLayer(ProfileLayer::InformationDensity, "information_density", density,
               rangeOverFlagged(density, drawnCells));
}

void vtkViewer::buildAttenuationLayer()
{
    resetRanges(ProfileLayer::Attenuation);
    const TomoGrid* cells = documentGrid(tomoDoc);
    if (!cells || !tomoDoc->has_attenuation) {
        // An older array may belong to another grid: no array, no scalars.
        attenuationArray = nullptr;
        return;
    }
    const std::vector<double> values = attenuationValues(*cells, cellVelocities(*cells));
    storeLayer(ProfileLayer::Attenuation, "Attenuation", values, rangeOverDrawnCells(values, *cells));
}

void vtkViewer::buildQFactorLayer()
{
    resetRanges(ProfileLayer::QFactor);
    const TomoGrid* cells = documentGrid(tomoDoc);
    if (!cells) {
        qFactorArray = nullptr;
        return;
    }
    // The frequency rule of the exported Q columns: the view shows what the files hold.
    const double frequency = qualityFactorFrequency(tomoDoc->Q_freq);
    const std::vector<double> values = qFactorValues(*cells, cellVelocities(*cells), frequency);
    storeLayer(ProfileLayer::QFactor, "Q factor", values, rangeOverDrawnCells(values, *cells));
}

void vtkViewer::buildDerivedLayers()
{
    buildVerticalGradientLayer();
    buildNormalizedVerticalGradientLayer();
    buildLaplacianLayer();
    buildInformationDensityLayer();
    buildAttenuationLayer();
    // Q too: a Q array kept from an earlier run would belong to another model.
    buildQFactorLayer();
}

void vtkViewer::updateAllLayers()
{
    buildVelocityLayer();
    buildDerivedLayers();
    if (grid)
        grid->GetPointData()->SetScalars(velocityArray);
    updateColorTransferFunction();
}
