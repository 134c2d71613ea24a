// Pictures of the profile for the exports: profile views at a fixed width in
// two styles, and the screenshot of the on-screen view. A profile picture has
// its own structured grid, renderer, axes and off-screen window; only data
// (points, layer arrays, the contour filter) are shared with the screen.
// Only the frame is drawn on the window's thread: framing the picture and
// writing its file are pixel work on a thread of their own while the event
// loop turns.
#include "views/vtkviewer.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"
#include "views/picture_rendering.h"
#include "views/profile_picture_layout.h"
#include "views/section_pieces.h"
#include "views/watermark_actor.h"
#include "widgets/beside_event_loop.h"
#include "widgets/picture_file.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkCubeAxesActor.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkScalarBarActor.h>
#include <vtkStructuredGrid.h>
#include <vtkTextProperty.h>

namespace {

// Only these show types can be exported as a picture. canRenderPicture refuses every other value
// before it looks at any layer.
bool isExportedType(int type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 7: case 8: case 9: case 13: case 14: case 15:
        return true;
    default:
        return false;
    }
}

// canRenderPicture asks this of showType, the type on screen, not of the picture's type. An
// isoline picture is therefore offered only while the screen itself shows isolines, since the
// contour filter's data comes from the screen.
bool velocityIsolinesOnScreen(int showType)
{
    return showType == 2 || showType == 3 || showType == 8 || showType == 14;
}

// A type outside 2..15, or equal to kKeepShowType, gets an empty title and a message on standard
// error. The picture is still rendered and framed, with that empty string as its title.
QString pictureTitle(int type)
{
    if (type >= 2 && type <= 15 && type != kKeepShowType)
        return showTypeTitle(type);
    std::cerr << "Unknown showType!" << std::endl;
    return QString();
}

// The isoline overlay makes its array the active scalars of the on-screen
// grid; the screen keeps colouring what it showed.
class ActiveScalarsKept {
public:
    // Captures the grid's active scalars at construction. The smart pointer keeps that array alive
    // even if the isoline overlay replaces it on the grid meanwhile.
    explicit ActiveScalarsKept(vtkStructuredGrid* grid) : grid(grid), scalars(grid->GetPointData()->GetScalars()) {}
    // Puts the captured array back when the enclosing scope ends, whichever way that scope is
    // left.
    ~ActiveScalarsKept() { grid->GetPointData()->SetScalars(scalars); }
    // Copying is deleted: two copies would each restore on destruction, and the later restore
    // would win.
    ActiveScalarsKept(const ActiveScalarsKept&) = delete;
    ActiveScalarsKept& operator=(const ActiveScalarsKept&) = delete;

private:
    vtkStructuredGrid* grid;
    vtkSmartPointer<vtkDataArray> scalars;
};

// The height comes from profilePictureHeight, given the second grid dimension before the first.
// The wanted size is then passed through fitInside with largestOffScreenSide as the bound, the
// same bound the screenshots use.
QSize pictureSize(vtkStructuredGrid* grid, int width)
{
    int dimensions[3] = {0, 0, 0};
    grid->GetDimensions(dimensions);
    return fitInside(QSize(width, profilePictureHeight(width, dimensions[1], dimensions[0])), largestOffScreenSide());
}

} // namespace

// Checks, without building anything, the same conditions buildPictureScene needs. The velocity
// array and the picture layer's array must both be attachable. Ray types need traced rays in the
// document. Isoline types need a contour filter and the screen showing isolines.
bool vtkViewer::canRenderPicture(int type)
{
    if (!isExportedType(type) || !attachableArray(ProfileLayer::Velocity) || !attachableArray(pictureLayer(type)))
        return false;
    if (isRayType(type))
        return tomoDoc && !tomoDoc->rays.empty();
    if (isIsolineType(type))
        return contourFilter && velocityIsolinesOnScreen(showType);
    return true;
}

// Choices 0, 1 and 2 set minLabelPoints to 30, 15 and 10. Any other value leaves the current
// setting as it was.
void vtkViewer::setNumberOfContourLabels(int choice)
{
    switch (choice) {
    case 0: minLabelPoints = 30; break;
    case 1: minLabelPoints = 15; break;
    case 2: minLabelPoints = 10; break;
    default: break;
    }
}

// Fills target with the picture's props and colours with the palette spread over the picture's
// range. Returns false, with nothing added, when either the velocity array or the picture layer's
// array cannot be attached. The props go in this order: section pieces, markers, refractors, then
// rays or isolines.
bool vtkViewer::buildPictureScene(int type, int labelFontSize, bool shotsFirst, vtkRenderer* target,
                                  vtkColorTransferFunction* colours)
{
    vtkDoubleArray* values = attachableArray(pictureLayer(type));
    if (!attachableArray(ProfileLayer::Velocity) || !values)
        return false;

    // A grid of its own that shares the screen grid's points. Setting the picture layer as its
    // scalars and blanking its points leaves the on-screen grid's scalars and visibility
    // untouched.
    auto pictureGrid = vtkSmartPointer<vtkStructuredGrid>::New();
    pictureGrid->SetDimensions(grid->GetDimensions());
    pictureGrid->SetPoints(grid->GetPoints());
    pictureGrid->GetPointData()->SetScalars(values);
    // drawnCells may hold fewer or more flags than the grid has points, so only the overlap is
    // used. For example, 500 flags on a 600-point grid can blank only among the first 500 points;
    // the last 100 stay visible.
    const vtkIdType count = std::min<vtkIdType>(vtkIdType(drawnCells.size()), pictureGrid->GetNumberOfPoints());
    for (vtkIdType k = 0; k < count; ++k)
        if (!drawnCells[std::size_t(k)])
            pictureGrid->BlankPoint(k);
    // In bands, as on screen: a picture is drawn a prop a frame, and a big
    // survey's whole section cost a frame of a tenth of a second and more.
    std::vector<vtkSmartPointer<vtkPolyData>> pieces;
    // The pieces are read right after this call, through the by-reference capture, so the call
    // must have finished the cut by the time it returns.
    runBesideTheEventLoop([&] { pieces = sectionPieces(pictureGrid, values); });
    // Each piece colours through the picture's own transfer function, over the function's own
    // range rather than the data range. The function's points are only added further down, before
    // anything is rendered.
    for (vtkPolyDataMapper* mapper : addSectionActors(target, pieces)) {
        mapper->SetLookupTable(colours);
        mapper->UseLookupTableScalarRangeOn();
    }

    // shotsFirst only changes the order in which the two marker actors enter the renderer. The
    // new-engine picture passes true and the plain picture passes false.
    if (showMarkers) {
        if (shotsFirst)
            addShotMarkers(target);
        addGeophoneMarkers(target);
        if (!shotsFirst)
            addShotMarkers(target);
    }
    // Refractors appear only when they are shown on screen and results exist. addRefractionActor
    // also rebuilds the document's coverage envelope.
    if (showRefraction && refractionData && refractionData->hasRefractorResults())
        addRefractionActor(target);
    // keptRayLines hands back the screen's lines only while their fingerprint still matches the
    // document's rays. Otherwise the lines are built for this picture alone and are not kept.
    if (type == 4 || type == 9 || type == 15) {
        // The lines the screen keeps, or, as a big survey's rays take
        // seconds to gather, new ones built while the event loop turns.
        if (const RayLines* kept = keptRayLines()) {
            addRayLines(target, *kept);
        } else {
            RayLines rays;
            runBesideTheEventLoop([&] { rays = rayLines(); });
            addRayLines(target, rays);
        }
    } else if ((type == 2 || type == 3 || type == 8 || type == 14) && contourFilter) {
        // A label text property of the picture's own, sized for it. On screen, addContourActor is
        // given none.
        auto labels = vtkSmartPointer<vtkTextProperty>::New();
        labels->SetColor(0.0, 0.0, 0.0);
        labels->ShadowOff();
        labels->SetFontSize(labelFontSize);
        // Declared before addContourActor, so the screen grid's active scalars are restored as
        // soon as this block ends, right after the overlay is added.
        ActiveScalarsKept screenScalars(grid);
        addContourActor(target, type, labels);
    }

    colours->SetColorSpaceToRGB();
    colours->SetScaleToLinear();
    // The range depends on both the picture type and the screen's showType, besides the palette's
    // stored limits and the layer ranges.
    const auto [low, high] = pictureColourRange(type, showType, palette.min_db, palette.max_db, layerRanges);
    for (const GradientColorPoint& stop : palette.color_gradient) {
        // A stop at mval 0.25 over the range 1000..3000 lands at 1000 + 2000 × 0.25 = 1500.
        const double at = low + (high - low) * stop.mval;
        colours->AddRGBPoint(at, stop.mr, stop.mg, stop.mb);
        // std::round drops the fraction before formatting, so every annotation ends in .00. The
        // value 1500 becomes " 1500.00", padded to eight characters.
        colours->SetAnnotation(at, QString::asprintf("%8.2f", std::round(at)).toStdString());
    }
    return true;
}

// Equidistant labels put one tick label per palette stop, with ticks drawn only by the new engine.
// Otherwise the stop annotations set in buildPictureScene show beside the bar.
void vtkViewer::addPictureColourBar(vtkRenderer* target, vtkScalarsToColors* colours, bool horizontal,
                                    bool equidistantLabels, int titleFontSize, int labelFontSize, bool newEngine)
{
    auto bar = vtkSmartPointer<vtkScalarBarActor>::New();
    bar->SetLookupTable(colours);
    if (equidistantLabels) {
        bar->SetNumberOfLabels(int(palette.color_gradient.size()));
        bar->DrawAnnotationsOff();
        if (newEngine)
            bar->DrawTickLabelsOn();
    } else {
        bar->DrawTickLabelsOff();
        bar->DrawAnnotationsOn();
        bar->SetTextPositionToPrecedeScalarBar();
    }
    // The old engine gets a fixed position and height, shifted to the right for equidistant
    // labels. The new engine keeps the actor's own placement unless the bar is horizontal.
    if (!newEngine) {
        bar->SetPosition(equidistantLabels ? 0.925 : 0.885, 0.115);
        bar->SetHeight(0.72);
    }
    bar->SetWidth(0.04);
    bar->SetTitle("(m/s)");
    bar->UnconstrainedFontSizeOn();
    bar->SetLabelFormat("%8.1f");
    // Horizontal orientation overrides the size and position set above, for either engine. It
    // gives a bar half the viewport wide with its left end at a quarter, so it is centred along
    // the bottom edge.
    if (horizontal) {
        bar->SetOrientationToHorizontal();
        bar->SetHeight(0.05);
        bar->SetWidth(0.5);
        bar->SetPosition(0.25, 0.0);
    }
    vtkTextProperty* labels = bar->GetLabelTextProperty();
    labels->SetColor(0.0, 0.0, 0.0);
    labels->SetFontSize(labelFontSize);
    labels->BoldOff();
    vtkTextProperty* title = bar->GetTitleTextProperty();
    title->SetColor(0.0, 0.0, 0.0);
    title->SetFontSize(titleFontSize);
    title->SetBold(newEngine);
    if (newEngine) {
        labels->SetFontFamilyToArial();
        title->SetFontFamilyToArial();
    } else {
        labels->SetFontFamilyToTimes();
        title->SetFontFamilyToTimes();
    }
    // The label property is reused as the annotation property, so annotations share the labels'
    // colour, size and font family.
    bar->SetAnnotationTextProperty(labels);
    target->AddActor2D(bar);
}

// Returns a null image without a grid, for a width of zero or less, or while a picture is already
// being drawn. The rollback sets drawingPicture for the whole call and restores it on every
// return.
QImage vtkViewer::profileImage(int type, const QColor& background, bool equidistantLabels, bool horizontalColorBar,
                               int width, double fontScale)
{
    if (!grid || width <= 0 || drawingPicture)
        return QImage();
    const QScopedValueRollback<bool> busy(drawingPicture, true);
    const QSize size = pictureSize(grid, width);
    std::cout << "Picture width: " << size.width() << std::endl;
    const PictureFonts fonts = plainPictureFonts(size.width(), fontScale);
    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    auto colours = vtkSmartPointer<vtkColorTransferFunction>::New();
    if (!buildPictureScene(type, fonts.labels, false, renderer, colours))
        return QImage();
    // The plain picture passes fonts.colourBar for both the bar's title and its labels.
    addPictureColourBar(renderer, colours, horizontalColorBar, equidistantLabels, fonts.colourBar, fonts.colourBar,
                        false);
    const QString title = pictureTitle(type);
    // Axes of its own: the on-screen actor belongs to the screen's camera and context.
    vtkSmartPointer<vtkCubeAxesActor> axes = newProfileAxes(renderer->GetActiveCamera());
    // The axes text scales with the picture width against the 2780-pixel base. A 1390-pixel
    // picture gets half of axesScreenSize; exportScale plays no part here.
    axes->SetScreenSize(axesScreenSize * size.width() / 2780.0);
    renderer->AddActor(axes);
    renderer->SetBackground(background.redF(), background.greenF(), background.blueF());
    renderer->SetBackgroundAlpha(background.alphaF());
    // The camera is reset only after every prop is in, so the view frames the whole scene.
    renderer->ResetCamera();

    const QImage render = renderOffScreen(renderer, size.width(), size.height());
    QImage picture;
    runBesideTheEventLoop([&] {
        // A failed render, or one holding nothing but background, leaves picture null, and that
        // null image is returned.
        if (!render.isNull() && !contentBounds(render, background).isEmpty())
            picture = withTitleBand(render, background, fonts.title, title);
    });
    return picture;
}

// Uses the same guards as profileImage. The difference is the font set, shot markers added before
// geophones, an Arial colour bar with a bold title, axes copied from a reference, a parallel
// camera and a watermark.
QImage vtkViewer::profileImageNewEngine(int type, const QColor& background, bool equidistantLabels,
                                        bool horizontalColorBar, int width, double fontScale)
{
    if (!grid || width <= 0 || drawingPicture)
        return QImage();
    const QScopedValueRollback<bool> busy(drawingPicture, true);
    const QSize size = pictureSize(grid, width);
    const PictureFonts fonts = newEnginePictureFonts(size.width(), fontScale);
    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(background.redF(), background.greenF(), background.blueF());
    renderer->SetBackgroundAlpha(background.alphaF());
    auto colours = vtkSmartPointer<vtkColorTransferFunction>::New();
    if (!buildPictureScene(type, fonts.labels, true, renderer, colours))
        return QImage();
    addPictureColourBar(renderer, colours, horizontalColorBar, equidistantLabels, fonts.colourBar, fonts.labels,
                        true);

    // Axes sized by the profile's height, with the on-screen colours, offsets and units.
    const double height = getGridHeight();
    // A throwaway actor built as on screen. It only supplies the bounds, colours, label offset,
    // titles and units, so the picture's axes match the screen's while newEngineAxesSize sizes
    // them.
    vtkSmartPointer<vtkCubeAxesActor> reference = newProfileAxes(renderer->GetActiveCamera());
    auto axes = vtkSmartPointer<vtkCubeAxesActor>::New();
    axes->SetBounds(reference->GetBounds());
    axes->SetScreenSize(newEngineAxesSize(height, fontScale));
    for (int axis = 0; axis < 2; ++axis) {
        axes->GetTitleTextProperty(axis)->SetColor(reference->GetTitleTextProperty(axis)->GetColor());
        axes->GetLabelTextProperty(axis)->SetColor(reference->GetLabelTextProperty(axis)->GetColor());
        axes->GetLabelTextProperty(axis)->SetFontFamilyToArial();
        axes->GetLabelTextProperty(axis)->SetFontSize(fonts.labels);
        axes->GetTitleTextProperty(axis)->SetFontSize(fonts.labels);
    }
    axes->GetXAxesLinesProperty()->SetColor(reference->GetXAxesLinesProperty()->GetColor());
    axes->GetYAxesLinesProperty()->SetColor(reference->GetXAxesLinesProperty()->GetColor());
    axes->SetLabelOffset(reference->GetLabelOffset());
    axes->GetLabelTextProperty(1)->SetOrientation(reference->GetLabelTextProperty(1)->GetOrientation());
    axes->SetZAxisVisibility(reference->GetZAxisVisibility());
    axes->SetXTitle(reference->GetXTitle());
    axes->SetYTitle(reference->GetYTitle());
    axes->SetXUnits(reference->GetXUnits());
    axes->SetYUnits(reference->GetYUnits());
    axes->SetFlyModeToStaticEdges();
    axes->SetEnableDistanceLOD(0);
    axes->SetEnableViewAngleLOD(0);
    renderer->AddActor(axes);

    renderer->ResetCamera();
    vtkCamera* camera = renderer->GetActiveCamera();
    // A profile without height (one flat row) keeps the perspective view.
    if (height > 0.0) {
        camera->ParallelProjectionOn();
        // The parallel scale is half the view's height in world units, so 1.22 × height shows 2.44
        // profile heights. A 50 m deep profile sits in a view 122 m tall.
        camera->SetParallelScale(1.22 * height);
    }
    axes->SetCamera(camera);
    addWatermarkActor(renderer, unsigned(size.width()), unsigned(size.height()));

    const QImage render = renderOffScreen(renderer, size.width(), size.height());
    // A failed render returns at once, before the framing step runs.
    if (render.isNull())
        return QImage();
    const QString title = pictureTitle(type);
    QImage picture;
    runBesideTheEventLoop([&] { picture = framedPicture(render, background, fonts.title, title); });
    return picture;
}

bool vtkViewer::saveProfileImage(int type, const QString& path, const QColor& background, bool equidistantLabels,
                                 bool horizontalColorBar, int width, double fontScale)
{
    // The picture is built on the calling thread; only the saving goes through
    // savePictureBesideTheEventLoop, which also receives the null image when the build failed.
    return savePictureBesideTheEventLoop(
        profileImage(type, background, equidistantLabels, horizontalColorBar, width, fontScale), path);
}

bool vtkViewer::saveProfileImageNewEngine(int type, const QString& path, const QColor& background,
                                          bool equidistantLabels, bool horizontalColorBar, int width,
                                          double fontScale)
{
    return savePictureBesideTheEventLoop(
        profileImageNewEngine(type, background, equidistantLabels, horizontalColorBar, width, fontScale), path);
}

namespace {

// Whole multiples of the view from 1 up; below 1 the scale itself.
QSize wantedScreenshotSize(const std::array<int, 2>& view, double scale)
{
    // From 1 up, the fraction is dropped: scale 2.7 on an 800 × 600 view asks for 1600 × 1200.
    // Below 1 the scale is used as it is: 0.5 gives 400 × 300.
    const double magnification = scale >= 1.0 ? std::floor(scale) : scale;
    // int() truncates, so a tiny scale could give a zero side; std::max keeps each side at least
    // one pixel.
    return QSize(std::max(1, int(view[0] * magnification)), std::max(1, int(view[1] * magnification)));
}

}  // namespace

QSize vtkViewer::screenshotSize(double scale)
{
    // A scale that is not finite, or is zero or less, gives an empty size. Otherwise the result is
    // the size screenshotImage would render at.
    if (!std::isfinite(scale) || scale <= 0.0)
        return QSize();
    return fitInside(wantedScreenshotSize(windowSize(), scale), largestOffScreenSide());
}

// Renders the on-screen scene itself at the larger size rather than building a scene of its own.
// It therefore changes exportScale and the background and rebuilds the scene twice, once scaled
// for the picture and once back at scale 1.
QImage vtkViewer::screenshotImage(double scale, const TileStep& betweenTiles)
{
    if (!grid || !std::isfinite(scale) || scale <= 0.0)
        return QImage();
    const QSize wanted = wantedScreenshotSize(windowSize(), scale);
    const QSize size = fitInside(wanted, largestOffScreenSide());
    // While the tiles are drawn the view shows its scene as it is now: its
    // own last frame, read back as it stands. Drawn in a window of its own,
    // a big section's scene took the window's thread longer than a quarter
    // second to send to the graphics card.
    if (betweenTiles)
        setFrameWhileElsewhere(shownFrame());
    // A picture shrunk to what the GL renders keeps its fonts in proportion.
    exportScale = scale * double(size.width()) / wanted.width();
    // Rebuilds with the current showType so the title and axes sizes pick up exportScale before
    // the render.
    showProfile(kKeepShowType);
    renderer->SetBackground(1.0, 1.0, 1.0);
    QImage image = renderToImage(size.width(), size.height(), betweenTiles, kScreenshotTileSide);
    // Clears the held frame and the export scale, then rebuilds so the screen is back at its
    // normal sizes.
    setFrameWhileElsewhere(QImage());
    exportScale = 1.0;
    showProfile(kKeepShowType);
    return image;
}

bool vtkViewer::saveScreenshotImage(const QImage& image, const QString& path, const std::atomic<bool>* cancel)
{
    // Rejects a null image, or one with no content against white, the background screenshotImage
    // draws on.
    if (image.isNull() || contentBounds(image, Qt::white).isEmpty())
        return false;
    return savePicture(image, path, nullptr, cancel);
}

bool vtkViewer::saveScreenshot(const QString& path, double scale)
{
    // Renders at the given scale without a step between tiles, then saves.
    return saveScreenshotImage(screenshotImage(scale), path);
}
