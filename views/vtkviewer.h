#pragma once
// The tomographic profile view: one quantity of the inverted grid as a
// coloured vertical section, with optional isolines or rays, markers, the
// refraction overlay, colour bar, axes and a title line. It borrows the
// document and the refraction data, keeps its own copy of the current
// palette and one VTK array per quantity ("layer", see
// views/profile_layer_data.h), and rebuilds the whole scene whenever
// something shown changes; the section is drawn in pieces
// (views/section_pieces.h). Which layer and overlay are shown is the show
// type (views/profile_show_types.h).
//
// The work is split by job: state and scene (vtkviewer.cpp,
// vtkviewer_scene.cpp), layer builders (vtkviewer_layers.cpp), colour
// mapping and colour bar (vtkviewer_colours.cpp), line overlays
// (vtkviewer_overlays.cpp), isolines (vtkviewer_contours.cpp), filled
// isolines (vtkviewer_filled_bands.cpp) and pictures for the exports
// (vtkviewer_pictures.cpp).

#include "views/palettes/color_palette.h"
#include "views/profile_layer_data.h"
#include "views/profile_layer_values.h"
#include "views/profile_show_types.h"
#include "views/contour_lines.h"
#include "views/section_pieces.h"
#include "views/vtk_opengl_bridge.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <vtkSmartPointer.h>

class TomoDocument;
class RefractionData;
class vtkContourFilter;
class vtkRenderer;
class vtkStructuredGrid;
class vtkPoints;
class vtkCubeAxesActor;
class vtkDataArray;
class vtkDoubleArray;
class vtkColorTransferFunction;
class vtkScalarsToColors;
class vtkTextProperty;
class vtkTextActor;
class vtkPolyDataMapper;
class vtkPolyData;
class vtkCamera;

class vtkViewer : public VtkOpenGLBridge, public ProfileLayerData {
    Q_OBJECT
public:
    explicit vtkViewer(QWidget* parent = nullptr);
    ~vtkViewer() override;

    // --- State and show types ---
    // Rebuilds the scene for a show type; 6 keeps the current one. Nothing
    // happens before a velocity layer exists.
    // The rays' lines as addRaysActor draws them: data only, so that they
    // may be built on any thread while the document's rays stand still.
    using RayLines = std::vector<vtkSmartPointer<vtkPolyData>>;
    RayLines rayLines() const { return rayLinesOf(tomoDoc); }
    static RayLines rayLinesOf(const TomoDocument* doc);
    // `rays`, when given, are the lines of the document's rays built
    // beforehand. The lines drawn are kept while the rays they show stay
    // the same: a change of layer draws them again without building them
    // (a big survey's take seconds).
    // `raysPrint`, when not 0, is the fingerprint (rays_fingerprint.h) of the
    // rays `rays` were built from, taken with them beside the event loop: a
    // big survey's rays take tens of milliseconds to fingerprint.
    void showProfile(int type, const RayLines* rays = nullptr, std::uint64_t raysPrint = 0);
    // Keeps `lines`, built beforehand from the document's rays as they are
    // now, for the next scenes with rays.
    void keepRayLines(RayLines lines, std::uint64_t raysPrint = 0);
    // The kept lines when they are those of the document's rays, else null.
    const RayLines* keptRayLines() const;
    // How many times the view built the lines of the rays itself, on the
    // window's thread, for want of lines kept or given.
    int rayLinesBuiltHere = 0;
    // How many times the view took the fingerprint of the document's rays
    // for lines handed to it, for want of the one taken with them.
    int givenRaysFingerprinted = 0;
    // The shown title again, in the language installed now.
    void retranslateTitle();
    // Resets the camera, then shows the profile.
    void resetView(int type);
    // Forgets the profile and its layers (their grid is gone) and shows an
    // empty scene.
    void clearProfile();
    // Takes the scene off the view, keeping what it is built from; the next
    // showProfile builds it again.
    void hideScene();
    // Shows the scene built a prop a frame, in the renderer's order with the
    // 2-D props last, the event loop turning between frames: a new scene's
    // first frame builds every prop's buffers and has a software GL compile
    // their shaders, half a second for a big survey's profile. Each frame
    // draws only its prop over the last frame, not the scene so far.
    void showSceneFrameByFrame();
    void setTomoDocument(TomoDocument* document) { tomoDoc = document; }
    // Copies the palette and, once a profile exists, rebuilds the colour
    // transfer function; the caller re-shows the profile.
    void setPalette(const ColorPalette& newPalette);
    // The layer array whose isolines belong to the current show type.
    vtkSmartPointer<vtkDoubleArray> getValues();

    // --- Layers (from the document's grid, see ProfileLayerData) ---
    void buildVelocityLayer();
    void buildVerticalGradientLayer();
    void buildNormalizedVerticalGradientLayer();
    void buildLaplacianLayer();
    void buildInformationDensityLayer();
    void buildAttenuationLayer();
    void buildQFactorLayer();
    // Every layer but velocity, which the others do not need.
    void buildDerivedLayers();
    // Every layer in order, the velocity active, then the colour mapping.
    void updateAllLayers();
    // The same with layers built beforehand (from a copy of the view's, see
    // ProfileLayerData), and the section of a show type cut from them, which
    // the next scene of that type then draws.
    void updateAllLayers(ProfileLayerData&& built, ProfileSection cut = {});
    // Takes layers built beforehand, and the section cut from them.
    void takeLayers(ProfileLayerData&& built, ProfileSection cut = {});
    // What the next scene of a show type (kKeepShowType: the current one)
    // would build on the window's thread, made beside the event loop unless
    // it is kept: the section of its layer and, for an isoline type, the
    // isolines of the contour filter. The event loop turns meanwhile.
    void prepareScene(int type);
    // What the view holds of its profile: the layers, the kept sections and
    // ray lines. Taken out of the view (takeHeldProfile) before new layers
    // come in, a scene on show still draws; freed beside the event loop,
    // the window does not wait the tens of milliseconds a big survey's take.
    struct HeldProfile {
        ProfileLayerData layers;
        KeptSections sections;
        RayLines rays;
    };
    HeldProfile takeHeldProfile();
    // How many sections and sets of isolines a scene made itself, on the
    // window's thread, for want of ones kept or made beforehand.
    int sectionsCutHere = 0;
    int contourLinesJoinedHere = 0;
    double getGridHeight();

    // --- Colour mapping ---
    // The transfer function from the palette for the layer of the current
    // show type: stops spread over the palette range, extra points at the
    // layer's ends when they lie outside it.
    void updateColorTransferFunction();
    void addScalarBar(vtkRenderer* target, vtkScalarsToColors* lookupTable, bool horizontal, bool equidistantLabels,
                      int titleFontSize, int labelFontSize);

    // --- Overlays (each into the given renderer) ---
    // Isolines of the contour filter for an isoline show type: grey and/or
    // black lines, labels (labelText, or one in contourColor when null) and,
    // for type 3, filled bands. The contoured array follows showType.
    void addContourActor(vtkRenderer* target, int type, vtkTextProperty* labelText);
    // The document's rays (none without rays) as the grid edges they run
    // along, each edge once a direction, in actors of a bounded number of
    // edges; rays naming nodes outside the current grid are not drawn.
    void addRaysActor(vtkRenderer* target);
    void addRayLines(vtkRenderer* target, const RayLines& lines);
    // One actor for all receivers' markers, one for all shots' markers.
    void addGeophoneMarkers(vtkRenderer* target);
    void addShotMarkers(vtkRenderer* target);
    void addGeophoneMarker(vtkRenderer* target, double x, double y);
    void addShotMarker(vtkRenderer* target, double x, double y);
    // The refractor depths of refractionData inside the ray coverage.
    void addRefractionActor(vtkRenderer* target);

    // --- Pictures for the exports (vtkviewer_pictures.cpp) ---
    // Each picture has a renderer and window of its own; the on-screen scene
    // is left as it was. Every operation returns false (or a null image) when
    // there is no profile, nothing could be rendered or written.
    //
    // Whether a picture of the show type can be drawn now: a profile with the
    // type's layer; the document's rays for the ray types; a contour filter and
    // velocity isolines on screen (2, 3, 8, 14) for the isoline types.
    bool canRenderPicture(int type);
    // One profile view `width` pixels wide (fewer when the GL renders less,
    // proportions kept), as PNG or whatever the path's suffix names: the plain
    // style with a title band, or the new-engine style, cropped, framed and
    // watermarked. Exported types: 2-5, 7-9, 13-15.
    bool saveProfileImage(int type, const QString& path, const QColor& background, bool equidistantLabels,
                          bool horizontalColorBar, int width, double fontScale);
    bool saveProfileImageNewEngine(int type, const QString& path, const QColor& background, bool equidistantLabels,
                                   bool horizontalColorBar, int width, double fontScale);
    QImage profileImage(int type, const QColor& background, bool equidistantLabels, bool horizontalColorBar,
                        int width, double fontScale);
    QImage profileImageNewEngine(int type, const QColor& background, bool equidistantLabels,
                                 bool horizontalColorBar, int width, double fontScale);
    // The on-screen view with fonts scaled by `scale`: from 1 up the picture
    // is the whole part of the scale times the view's size, below 1 the scale
    // times it (at least 1 pixel).
    // The picture is rendered in tiles of at most kScreenshotTileSide pixels
    // a side, `betweenTiles` hearing of each (see renderToImage); a null
    // image when it stopped the picture or the view showed nothing.
    bool saveScreenshot(const QString& path, double scale);
    QImage screenshotImage(double scale, const TileStep& betweenTiles = {});
    static constexpr int kScreenshotTileSide = 1024;
    // Writes a screenshot unless it shows nothing but the background; may
    // run on any thread. `cancel` (when given) stops the writing, which then
    // leaves no file.
    static bool saveScreenshotImage(const QImage& image, const QString& path,
                                    const std::atomic<bool>* cancel = nullptr);
    // The size in pixels of the screenshot at `scale`, as screenshotImage makes it.
    QSize screenshotSize(double scale);
    // Contour-label density of the exports, kept for the screen too: 0 fewer,
    // 1 normal, 2 more labels; any other value keeps the current one.
    void setNumberOfContourLabels(int choice);
    // A new axes actor with the on-screen settings over the profile's bounds,
    // before its screen size is set.
    vtkSmartPointer<vtkCubeAxesActor> newProfileAxes(vtkCamera* camera);

    bool resetCamera = true;          // reset the camera at the next scene build
    bool showMarkers = true;          // geophone and shot markers
    bool showAxesGridLines = false;
    bool showTitle = true;
    double markerScale = 1.0;
    TomoDocument* tomoDoc = nullptr;            // borrowed
    RefractionData* refractionData = nullptr;   // borrowed from the main window
    bool showRefraction = false;
    bool showScalarBar = true;
    ColorPalette palette;
    int minLabelPoints = 25;      // shortest contour line that carries a label
    int labelEveryNLines = 2;     // every N-th qualifying line is labelled; 0 none
    double exportScale = 1.0;     // font, title and axes scale of pictures
    int scalarBarTitleFontSize = 20;
    int scalarBarLabelFontSize = 18;
    int titleFontSize = 22;
    std::array<double, 3> contourColor{0.3, 0.3, 0.3};
    int contourLabelFontSize = 11;
    int showType = 5;
    vtkSmartPointer<vtkContourFilter> contourFilter;  // set by the contour command
    vtkSmartPointer<vtkRenderer> renderer;
    vtkSmartPointer<vtkCubeAxesActor> cubeAxes;
    vtkSmartPointer<vtkTextActor> titleActor;  // the on-screen scene's title, when shown
    int axesScreenSize = 24;
    vtkSmartPointer<vtkColorTransferFunction> colorTransferFunction;
    std::string tempFolder;  // the work folder, for pictures

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The event loop turns while a picture is drawn; a picture asked for
    // meanwhile is refused.
    bool drawingPicture = false;
    // The lines of the rays last drawn or given, and the rays' fingerprint
    // then (see rays_fingerprint.h; 0 = none kept).
    RayLines raysKept;
    std::uint64_t raysKeptFingerprint = 0;
    // The lines to draw: those given (then kept), those kept, or new ones.
    const RayLines& rayLinesToDraw(const RayLines* given, std::uint64_t givenPrint);
    // The sections last drawn or cut beforehand: a scene of the same grid and
    // values draws one again.
    KeptSections sections;
    // The isolines last drawn or joined beforehand, for the next scenes of
    // the same contour filter and values.
    ContourLines contourLines;
    // The section coloured by `values`, an actor a piece (see section_pieces.h);
    // their mappers, for the colours.
    std::vector<vtkSmartPointer<vtkPolyDataMapper>> addSurface(vtkRenderer* target, vtkDataArray* values);
    // An actor for each piece of a section; their mappers, to colour them.
    static std::vector<vtkSmartPointer<vtkPolyDataMapper>>
    addSectionActors(vtkRenderer* target, const std::vector<vtkSmartPointer<vtkPolyData>>& pieces);
    // The velocity bands bounded by the layer's range and the middle values
    // of the contour lines long enough to carry a label.
    void addFilledBands(vtkRenderer* target, const std::vector<double>& middleValues);
    void addAxes(vtkRenderer* target);
    void addTitle(vtkRenderer* target);
    QString titleText() const;
    // What follows the window's size in pixels: the axes' text and the
    // title's place.
    double axesScreenSizeFor(int windowWidth) const;
    void placeTitle(int windowHeight);
    // The render window's size in pixels (the widget's before it has one).
    std::array<int, 2> windowSize();
    // The scene every picture shares: surface coloured by the picture's layer
    // through `colours`, markers, refraction, rays or isolines. False without
    // the layers the type needs.
    bool buildPictureScene(int type, int labelFontSize, bool shotsFirst, vtkRenderer* target,
                           vtkColorTransferFunction* colours);
    void addPictureColourBar(vtkRenderer* target, vtkScalarsToColors* colours, bool horizontal,
                             bool equidistantLabels, int titleFontSize, int labelFontSize, bool newEngine);
};
