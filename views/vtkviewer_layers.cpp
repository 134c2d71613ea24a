// The profile view's layers, built from its document (see ProfileLayerData).
#include "views/vtkviewer.h"

#include <utility>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkStructuredGrid.h>

void vtkViewer::buildVelocityLayer()
{
    // Each builder hands the borrowed document to the matching ProfileLayerData builder.
    buildVelocityLayerOf(tomoDoc);
}

void vtkViewer::buildVerticalGradientLayer()
{
    buildVerticalGradientLayerOf(tomoDoc);
}

void vtkViewer::buildNormalizedVerticalGradientLayer()
{
    buildNormalizedVerticalGradientLayerOf(tomoDoc);
}

void vtkViewer::buildLaplacianLayer()
{
    buildLaplacianLayerOf(tomoDoc);
}

void vtkViewer::buildInformationDensityLayer()
{
    buildInformationDensityLayerOf(tomoDoc);
}

void vtkViewer::buildAttenuationLayer()
{
    buildAttenuationLayerOf(tomoDoc);
}

void vtkViewer::buildQFactorLayer()
{
    buildQFactorLayerOf(tomoDoc);
}

void vtkViewer::buildDerivedLayers()
{
    buildDerivedLayersOf(tomoDoc);
}

void vtkViewer::updateAllLayers()
{
    // Velocity is built before the derived layers; the grid is then set to show velocity, and the
    // colour mapping comes last so it reads the new layer ranges.
    buildVelocityLayer();
    buildDerivedLayers();
    if (grid)
        grid->GetPointData()->SetScalars(velocityArray);
    updateColorTransferFunction();
}

void vtkViewer::takeLayers(ProfileLayerData&& built, ProfileSection cut)
{
    // Assigns only the ProfileLayerData part of the view, replacing its layers while the widget
    // state stays.
    static_cast<ProfileLayerData&>(*this) = std::move(built);
    // An empty cut leaves the sections already kept in place.
    if (!cut.pieces.empty())
        sections.keep(std::move(cut));
}

void vtkViewer::updateAllLayers(ProfileLayerData&& built, ProfileSection cut)
{
    takeLayers(std::move(built), std::move(cut));
    // The same closing steps as updateAllLayers() without arguments, on the layers just taken.
    if (grid)
        grid->GetPointData()->SetScalars(velocityArray);
    updateColorTransferFunction();
}
