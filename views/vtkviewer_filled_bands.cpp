// The filled isolines of the velocity: the surface cut into bands between
// consecutive contour values, each band in the palette's colour at its lower
// value, with black isolines and the refractor depths above them.
#include "views/vtkviewer.h"

#include "refraction/model/refractiondata.h"
#include "views/profile_overlay_geometry.h"

#include <QColor>
#include <vtkActor.h>
#include <vtkAppendPolyData.h>
#include <vtkCellData.h>
#include <vtkCleanPolyData.h>
#include <vtkClipPolyData.h>
#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkFloatArray.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>
#include <vtkStructuredGridGeometryFilter.h>

namespace {

// The part of `input` between the two values; `above` receives the part
// above the upper value, the input of the next band.
vtkSmartPointer<vtkPolyData> cutBand(vtkPolyData* input, double lower, double upper,
                                     vtkSmartPointer<vtkPolyData>& above)
{
    // The first clip keeps the part above lower; the second, inside out, keeps what lies below
    // upper, and its clipped output is the part above upper, handed back as the next band's input.
    auto overLower = vtkSmartPointer<vtkClipPolyData>::New();
    overLower->SetInputData(input);
    overLower->SetValue(lower);
    auto underUpper = vtkSmartPointer<vtkClipPolyData>::New();
    underUpper->SetInputConnection(overLower->GetOutputPort());
    underUpper->SetValue(upper);
    underUpper->InsideOutOn();
    underUpper->GenerateClippedOutputOn();
    underUpper->Update();
    // Copies that outlive the clips.
    above = vtkSmartPointer<vtkPolyData>::New();
    above->ShallowCopy(underUpper->GetClippedOutput());
    auto band = vtkSmartPointer<vtkPolyData>::New();
    band->ShallowCopy(underUpper->GetOutput());
    return band;
}

} // namespace

void vtkViewer::addFilledBands(vtkRenderer* target, const std::vector<double>& middleValues)
{
    // Limits come from the velocity range and the middle values of the labelled lines; each pair
    // of consecutive limits bounds one band.
    const auto [minimum, maximum] = layerRange(ProfileLayer::Velocity);
    const std::vector<double> limits = profile::bandLimits(minimum, middleValues, maximum);

    // The grid's outer surface as polydata, carrying the point scalars set on the grid in
    // addContourActor, which the clips cut by.
    auto surface = vtkSmartPointer<vtkStructuredGridGeometryFilter>::New();
    surface->SetInputData(grid);
    surface->Update();
    vtkSmartPointer<vtkPolyData> rest = surface->GetOutput();

    auto bands = vtkSmartPointer<vtkAppendPolyData>::New();
    auto bandColours = vtkSmartPointer<vtkColorTransferFunction>::New();
    bandColours->SetColorSpaceToRGB();
    // Each band is cut from what the previous one left above its upper limit, so the surface
    // shrinks band by band.
    for (std::size_t k = 0; k + 1 < limits.size(); ++k) {
        const double lower = limits[k];
        // The colour is read at the lower limit's fraction of the velocity range: lower 800 in
        // 400–2600 gives 400/2200, about 0.18 of the gradient.
        const QColor colour = palette.color_gradient.getColorAt((lower - minimum) / (maximum - minimum));
        bandColours->AddRGBPoint(lower, colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0);

        vtkSmartPointer<vtkPolyData> above;
        vtkSmartPointer<vtkPolyData> band = cutBand(rest, lower, limits[k + 1], above);
        rest = above;
        // A band no part of the surface reaches adds no geometry, but its colour point stays in
        // bandColours.
        if (band->GetNumberOfCells() == 0)
            continue;
        auto values = vtkSmartPointer<vtkFloatArray>::New();
        values->SetNumberOfComponents(1);
        values->SetNumberOfTuples(band->GetNumberOfCells());
        // Every cell carries the lower limit, so the whole band gets one flat colour from
        // bandColours.
        values->Fill(float(lower));
        band->GetCellData()->SetScalars(values);
        bands->AddInputData(band);
    }
    bandColours->SetScaleToLinear();

    // With no non-empty band the append filter has no input, so no band actor is made.
    if (bands->GetNumberOfInputConnections(0) > 0) {
        // Merges the duplicate points where neighbouring bands meet along a limit.
        auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
        clean->SetInputConnection(bands->GetOutputPort());
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputConnection(clean->GetOutputPort());
        mapper->SetScalarRange(minimum, maximum);
        // Colours come from the cell values just set, not from the point scalars the surface still
        // carries.
        mapper->SetScalarModeToUseCellData();
        mapper->SetLookupTable(bandColours);
        auto actor = vtkSmartPointer<vtkActor>::New();
        actor->SetMapper(mapper);
        actor->GetProperty()->SetInterpolationToFlat();
        target->AddActor(actor);
    }

    auto isolineMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    // The isolines are drawn from the contour filter's own output, in black over the bands.
    isolineMapper->SetInputConnection(contourFilter->GetOutputPort());
    isolineMapper->SetScalarRange(minimum, maximum);
    isolineMapper->ScalarVisibilityOff();
    auto isolines = vtkSmartPointer<vtkActor>::New();
    isolines->SetMapper(isolineMapper);
    isolines->GetProperty()->SetLineWidth(1.0f);
    isolines->GetProperty()->SetColor(0.0, 0.0, 0.0);
    target->AddActor(isolines);

    // The refractor depths again, above the bands.
    if (showRefraction && refractionData && refractionData->hasRefractorResults())
        addRefractionActor(target);
}
