#pragma once
// The profile view's layers: the structured grid of cell centres and one
// array per quantity, each with its range over the drawn cells. Data only:
// a copy may be built from a document on any thread while the document
// stands still, then handed to the view (a big survey's layers take a good
// part of a second).

#include "views/profile_layer_values.h"
#include "views/profile_show_types.h"

#include <array>
#include <utility>
#include <vector>
#include <vtkSmartPointer.h>

class TomoDocument;
class vtkDoubleArray;
class vtkPoints;
class vtkStructuredGrid;

class ProfileLayerData {
public:
    ProfileLayerData();

    // The velocity layer comes first: it builds the structured grid and the
    // drawn-cell flags the others use. A layer whose data are missing is
    // dropped: its view has no scalars. Without a document grid nothing changes.
    void buildVelocityLayerOf(const TomoDocument* doc);
    void buildVerticalGradientLayerOf(const TomoDocument* doc);
    void buildNormalizedVerticalGradientLayerOf(const TomoDocument* doc);
    void buildLaplacianLayerOf(const TomoDocument* doc);
    void buildInformationDensityLayerOf(const TomoDocument* doc);
    void buildAttenuationLayerOf(const TomoDocument* doc);
    void buildQFactorLayerOf(const TomoDocument* doc);
    // Every layer but velocity, which the others do not need.
    void buildDerivedLayersOf(const TomoDocument* doc);

    // The layer array of a layer (null when it was never built or was dropped).
    vtkSmartPointer<vtkDoubleArray>& layerArray(ProfileLayer layer);
    // The range pair of a layer.
    std::pair<double, double>& layerRange(ProfileLayer layer) { return layerRanges[std::size_t(layer)]; }
    // The layer array if it fits the structured grid (one value per point):
    // an array of another grid (a layer not rebuilt since) would be read past
    // its end or show another grid's values.
    vtkDoubleArray* attachableArray(ProfileLayer layer);

    std::vector<bool> drawnCells;         // each cell's draw flag, from the velocity build
    // Vertical gradient, normalized gradient, Laplacian, velocity, density,
    // attenuation, Q factor (see ProfileLayer); (largest float, minus it) = no drawn cell.
    std::array<std::pair<double, double>, kProfileLayerCount> layerRanges;
    vtkSmartPointer<vtkStructuredGrid> grid;  // one point per cell; null = no profile yet
    vtkSmartPointer<vtkPoints> points;
    vtkSmartPointer<vtkDoubleArray> velocityArray;           // "Isovalues"
    vtkSmartPointer<vtkDoubleArray> verticalGradientArray;   // "VerticalGradientIsovalues"
    vtkSmartPointer<vtkDoubleArray> normalizedGradientArray; // "NormalizedVerticalGradientIsovalues"
    vtkSmartPointer<vtkDoubleArray> laplacianArray;          // "LaplacianIsovalues"
    vtkSmartPointer<vtkDoubleArray> densityArray;            // "information_density"
    vtkSmartPointer<vtkDoubleArray> attenuationArray;        // "Attenuation"
    vtkSmartPointer<vtkDoubleArray> qFactorArray;            // "Q factor"

protected:
    void resetRanges(ProfileLayer layer);

private:
    void buildGradientLayerOf(const TomoDocument* doc, bool normalized);
    // A new array of the values as the layer, with its range over the drawn cells.
    void storeLayer(ProfileLayer layer, const char* name, const std::vector<double>& values,
                    const profile::LayerRange& range);
};
