// The scene of the profile view, rebuilt on every call: surface, overlays,
// colours, colour bar, axes and title (the axes actor is kept while its
// settings hold).
#include "views/vtkviewer.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"
#include "views/visible_props.h"
#include "widgets/beside_event_loop.h"

#include <algorithm>
#include <iostream>
#include <vector>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkCubeAxesActor.h>
#include <vtkDoubleArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>

// Drops every reference to the current grid and what was derived from it: sections, contour lines,
// and the kept rays with their fingerprint. None of it can then be reused for the next grid.
// Finally it renders an empty scene.
void vtkViewer::clearProfile()
{
    grid = nullptr;
    points = nullptr;
    velocityArray = nullptr;
    contourFilter = nullptr;
    sections.clear();
    contourLines = ContourLines();
    raysKept.clear();
    // A zero fingerprint makes keptRayLines return nothing, even if the next document's rays would
    // fingerprint the same.
    raysKeptFingerprint = 0;
    // The next profile is another grid's: it comes into view whole.
    resetCamera = true;
    renderer->RemoveAllViewProps();
    titleActor = nullptr;
    renderScene();
}

// Moves the layer data, cut sections and kept rays into the returned holder and leaves the viewer
// with fresh empty ones. The renderer's props are not touched.
vtkViewer::HeldProfile vtkViewer::takeHeldProfile()
{
    HeldProfile held{std::move(static_cast<ProfileLayerData&>(*this)), std::move(sections), std::move(raysKept)};
    // Reassigned after the move, so nothing relies on the moved-from state of the base part.
    static_cast<ProfileLayerData&>(*this) = ProfileLayerData();
    sections.clear();
    raysKept.clear();
    raysKeptFingerprint = 0;
    return held;
}

// Removes the props and drops the title actor, so placeTitle and retranslateTitle then do nothing.
// The cached sections and rays stay.
void vtkViewer::hideScene()
{
    renderer->RemoveAllViewProps();
    titleActor = nullptr;
    renderScene();
}

void vtkViewer::showSceneFrameByFrame()
{
    // The 2-D props last, as a whole frame draws them: each frame then adds
    // its prop over the last, and the last frame is the whole scene's.
    std::vector<vtkProp*> props = hideVisibleProps(renderer);
    // stable_partition keeps the renderer's order within each group: the 3-D props first in their
    // order, then the 2-D ones in theirs.
    std::stable_partition(props.begin(), props.end(), [](vtkProp* prop) { return !prop->IsA("vtkActor2D"); });
    for (std::size_t k = 0; k < props.size(); ++k) {
        props[k]->VisibilityOn();
        // The first prop gets a full render with the rest still hidden. Each later prop is drawn
        // over the frame already shown, and each step waits for its frame.
        if (k == 0)
            renderSceneAndWait();
        else
            addToFrameAndWait(renderer, props[k]);
    }
}

// Rebuilds the whole scene in a fixed order: surface, markers, refractors, then isolines or rays,
// followed by colours, bar, axes and title. The camera is reset only when resetCamera is set, so
// an ordinary rebuild keeps the user's zoom.
void vtkViewer::showProfile(int type, const RayLines* rays, std::uint64_t raysPrint)
{
    if (!grid)
        return;
    // kKeepShowType redraws the current showType, as screenshotImage uses it. An unknown type is
    // still stored and only reported.
    if (type != kKeepShowType)
        showType = type;
    if (!isKnownShowType(showType))
        std::cerr << "Unknown showType!" << std::endl;

    renderer->RemoveAllViewProps();
    titleActor = nullptr;
    // A layer that was never built, was dropped or belongs to another grid
    // leaves the surface without scalars.
    vtkDoubleArray* values = attachableArray(surfaceLayer(showType));
    const std::vector<vtkSmartPointer<vtkPolyDataMapper>> surfaceMappers = addSurface(renderer, values);
    if (showMarkers) {
        addGeophoneMarkers(renderer);
        addShotMarkers(renderer);
    }
    if (showRefraction && refractionData && refractionData->hasRefractorResults())
        addRefractionActor(renderer);
    if (isIsolineType(showType) && contourFilter)
        addContourActor(renderer, showType, nullptr);
    else if (isRayType(showType))
        addRayLines(renderer, rayLinesToDraw(rays, raysPrint));

    // The grid's scalars too: the isolines made another layer's array active.
    grid->GetPointData()->SetScalars(values);
    // The transfer function is set up before the surface mappers take it as their lookup table and
    // scalar range.
    updateColorTransferFunction();
    for (vtkPolyDataMapper* mapper : surfaceMappers) {
        mapper->SetLookupTable(colorTransferFunction);
        mapper->UseLookupTableScalarRangeOn();
    }

    if (showScalarBar)
        addScalarBar(renderer, colorTransferFunction, false, true, scalarBarTitleFontSize, scalarBarLabelFontSize);
    addAxes(renderer);
    if (showTitle)
        addTitle(renderer);
    if (resetCamera) {
        renderer->ResetCamera();
        resetCamera = false;
    }
    renderScene();
}

// Reuses a kept section for this grid and array. Otherwise it cuts one on this thread and counts
// it in sectionsCutHere. After prepareScene for the same type, the look-up succeeds and nothing is
// cut here.
std::vector<vtkSmartPointer<vtkPolyDataMapper>> vtkViewer::addSurface(vtkRenderer* target, vtkDataArray* values)
{
    const ProfileSection* kept = sections.find(grid, values);
    if (!kept) {
        ++sectionsCutHere;
        kept = &sections.keep(ProfileSection::cut(grid, values));
    }
    return addSectionActors(target, kept->pieces);
}

// Does the slow cutting and contour joining ahead of showProfile for the same type. It returns at
// once when both the section and the contour lines are already cached.
void vtkViewer::prepareScene(int type)
{
    if (!grid)
        return;
    const int shown = type == kKeepShowType ? showType : type;
    vtkDataArray* values = attachableArray(surfaceLayer(shown));
    const bool cut = !sections.find(grid, values);
    vtkDataArray* contoured = isIsolineType(shown) && contourFilter ? attachableArray(isolineLayer(shown)) : nullptr;
    const bool contour = contoured && !contourLines.serves(contourFilter, grid, contoured);
    if (!cut && !contour)
        return;
    // Taken here: the window may change the grid's scalars meanwhile.
    ProfileSection section = cut ? ProfileSection::prepare(grid, values) : ProfileSection();
    ContourLines lines = contour ? ContourLines::prepare(contourFilter, grid, contoured) : ContourLines();
    // Only the cutting and joining of the prepared data run beside the event loop. The results are
    // stored into the viewer afterwards, on this thread.
    runBesideTheEventLoop([&] {
        section.cutPieces();
        lines.join();
    });
    if (cut)
        sections.keep(std::move(section));
    if (contour)
        contourLines = std::move(lines);
}

// One actor per piece. The mappers are returned without a lookup table, so each caller sets its
// own colours: the screen's or the picture's.
std::vector<vtkSmartPointer<vtkPolyDataMapper>>
vtkViewer::addSectionActors(vtkRenderer* target, const std::vector<vtkSmartPointer<vtkPolyData>>& pieces)
{
    std::vector<vtkSmartPointer<vtkPolyDataMapper>> mappers;
    for (vtkPolyData* piece : pieces) {
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputData(piece);
        auto actor = vtkSmartPointer<vtkActor>::New();
        actor->SetMapper(mapper);
        actor->GetProperty()->SetPointSize(1.0);
        target->AddActor(actor);
        mappers.push_back(mapper);
    }
    return mappers;
}

// The height is the y extent of the grid's bounds, or 0 without a grid. profileImageNewEngine
// keeps the perspective view when this is 0.
double vtkViewer::getGridHeight()
{
    if (!grid)
        return 0.0;
    double bounds[6];
    grid->GetBounds(bounds);
    const double height = bounds[3] - bounds[2];
    std::cout << "Grid height: " << height << std::endl;
    return height;
}

void vtkViewer::addAxes(vtkRenderer* target)
{
    // The same actor from one scene to the next while its settings hold: a
    // new one builds every label and tick again before its first frame.
    double bounds[6];
    grid->GetBounds(bounds);
    // A new actor is made when the camera differs (another renderer) or the gridline setting no
    // longer matches what the actor draws. Otherwise only its bounds are refreshed. A grid is
    // required here.
    const bool reusable = cubeAxes && cubeAxes->GetCamera() == target->GetActiveCamera() &&
                          bool(cubeAxes->GetDrawXGridlines()) == showAxesGridLines;
    if (reusable)
        cubeAxes->SetBounds(bounds);
    else
        cubeAxes = newProfileAxes(target->GetActiveCamera());
    const double screenSize = axesScreenSizeFor(windowSize()[0]);
    // A new actor always gets its size. A reused one gets a new size only when the window width or
    // exportScale changed it.
    if (!reusable || cubeAxes->GetScreenSize() != screenSize)
        cubeAxes->SetScreenSize(screenSize);
    target->AddActor(cubeAxes);
}

// Builds black axes with metre units and no titles, framing the grid's bounds; a grid is required.
// profileImageNewEngine copies its picture axes from one of these.
vtkSmartPointer<vtkCubeAxesActor> vtkViewer::newProfileAxes(vtkCamera* camera)
{
    auto axes = vtkSmartPointer<vtkCubeAxesActor>::New();
    axes->SetCamera(camera);
    axes->SetBounds(grid->GetBounds());
    for (int axis = 0; axis < 2; ++axis) {
        axes->GetTitleTextProperty(axis)->SetColor(0.0, 0.0, 0.0);
        axes->GetLabelTextProperty(axis)->SetColor(0.0, 0.0, 0.0);
    }
    axes->SetLabelOffset(20);
    axes->GetLabelTextProperty(1)->SetOrientation(90.0);
    axes->GetXAxesLinesProperty()->SetColor(0.0, 0.0, 0.0);
    axes->GetYAxesLinesProperty()->SetColor(0.0, 0.0, 0.0);
    axes->ZAxisVisibilityOff();
    axes->SetXTitle("");
    axes->SetYTitle("");
    axes->SetXUnits("m");
    axes->SetYUnits("m");
    if (showAxesGridLines) {
        axes->DrawYGridlinesOn();
        axes->DrawXGridlinesOn();
        axes->GetXAxesGridlinesProperty()->SetColor(0.0, 0.0, 0.0);
        axes->GetYAxesGridlinesProperty()->SetColor(0.0, 0.0, 0.0);
    }
    axes->SetFlyModeToStaticEdges();
    axes->GetProperty()->SetColor(0.3, 0.3, 0.3);
    axes->GetLabelTextProperty(0)->SetFontFamilyToCourier();
    axes->SetTickLocationToOutside();
    return axes;
}

QString vtkViewer::titleText() const
{
    // Without a document, the title gets an empty name and -1 for both errors.
    const QString documentTitle = tomoDoc ? QString::fromStdString(tomoDoc->title) : QString();
    const double rmseTomography = tomoDoc ? tomoDoc->RMSE_tomography : -1.0;
    const double rmseAttenuation = tomoDoc ? tomoDoc->RMSE_attenuation : -1.0;
    return profileTitleText(documentTitle, showType, rmseTomography, rmseAttenuation);
}

void vtkViewer::addTitle(vtkRenderer* target)
{
    titleActor = vtkSmartPointer<vtkTextActor>::New();
    titleActor->SetInput(titleText().toUtf8().constData());
    placeTitle(windowSize()[1]);
    // At exportScale 2, a title size of 24 is drawn at 48.
    titleActor->GetTextProperty()->SetFontSize(int(titleFontSize * exportScale));
    titleActor->GetTextProperty()->SetColor(0.0, 0.0, 0.0);
    target->AddActor2D(titleActor);
}

// With axesScreenSize 10, exportScale 1 and a 1390-pixel window, the result is 10 × 1 × 1390 /
// 2780 = 5.
double vtkViewer::axesScreenSizeFor(int windowWidth) const
{
    // The axes text follows the window width (2780 pixels gives the base size).
    return axesScreenSize * exportScale * windowWidth / 2780.0;
}

void vtkViewer::placeTitle(int windowHeight)
{
    if (titleActor)
        titleActor->SetDisplayPosition(15, int(windowHeight * exportScale - 80 * exportScale));
}

// The title on screen names the layer in the interface's language: it
// follows a change of language at once.
void vtkViewer::retranslateTitle()
{
    // Without a title actor (title hidden or scene cleared) there is nothing to change, and no
    // render is made.
    if (!titleActor)
        return;
    titleActor->SetInput(titleText().toUtf8().constData());
    renderScene();
}
