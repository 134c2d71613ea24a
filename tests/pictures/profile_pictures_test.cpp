// Profile pictures rendered off-screen: colours of a two-zone model, sizes,
// the colour range by what the screen shows, the on-screen view left as it
// was, overlays as the screen draws them, and the failures.
#include "picture_fixture.h"

#include "views/contour_filter.h"
#include "views/picture_rendering.h"
#include "views/profile_picture_layout.h"
#include "views/section_pieces.h"
#include "views/watermark_actor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>
#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkCubeAxesActor.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>
#include <vtkStructuredGridGeometryFilter.h>
#include <vtkUnsignedCharArray.h>
#include <vtkCamera.h>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>

namespace {

const QColor kBackground(235, 235, 235);

QString scratch(const QString& name)
{
    QDir().mkpath(MORVELIAN_TEST_TMP);
    return QString(MORVELIAN_TEST_TMP) + "/" + name;
}

#define REQUIRE_DISPLAY()                                                                                              \
    if (!haveDisplay())                                                                                                \
    GTEST_SKIP() << "no X display (run under xvfb-run -a)"

TEST(ProfilePictures, ZonesInTheirStopColoursInBothStyles)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, twoZones);
    for (bool newEngine : {false, true})
        for (bool horizontalBar : {false, true}) {
            SCOPED_TRACE(std::string(newEngine ? "new engine" : "plain") + (horizontalBar ? ", horizontal bar" : ""));
            const QImage picture =
                newEngine ? profile.view.profileImageNewEngine(5, kBackground, true, horizontalBar, 1024, 1.0)
                          : profile.view.profileImage(5, kBackground, true, horizontalBar, 1024, 1.0);
            ASSERT_FALSE(picture.isNull());
            const ColourCount blue = countColour(picture, 0, 0, 255);
            const ColourCount red = countColour(picture, 255, 0, 0);
            const double area = double(picture.width()) * picture.height();
            // Each zone fills a good share of the picture in its stop's colour,
            // the slow zone on the left.
            EXPECT_GT(blue.pixels, 0.04 * area);
            EXPECT_GT(red.pixels, 0.04 * area);
            EXPECT_GT(double(blue.pixels) / red.pixels, 0.7);
            EXPECT_LT(double(blue.pixels) / red.pixels, 1.4);
            EXPECT_LT(blue.meanX + picture.width() / 10.0, red.meanX);
            // Few pixels mix the two colours: only the band between the zones and the colour bar.
            const ColourCount purple = countColour(picture, 128, 0, 128, 60);
            EXPECT_LT(purple.pixels, 0.25 * (blue.pixels + red.pixels));
        }
}

TEST(ProfilePictures, PlainPictureSizeAndFiles)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(7, 30, [](unsigned r, unsigned) { return 400.0 + 100.0 * r; });
    const QString path = scratch("plain_profile.png");
    QFile::remove(path);
    ASSERT_TRUE(profile.view.saveProfileImage(5, path, kBackground, false, true, 4096, 1.0));
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(4096, int(4096 * 7 / 30.0) + 250));
    // The title band in the background colour above the render.
    EXPECT_EQ(written.pixelColor(4000, 10), kBackground);

    const QString framed = scratch("new_engine_profile.png");
    ASSERT_TRUE(profile.view.saveProfileImageNewEngine(5, framed, kBackground, false, true, 4096, 1.0));
    const QImage engine(framed);
    ASSERT_FALSE(engine.isNull());
    EXPECT_LE(engine.width(), 4096);
    EXPECT_EQ(engine.pixelColor(5, 5), kBackground);
}

// The window's event loop turns while a picture is drawn and written; a
// picture asked for meanwhile is refused, and the one under way comes out whole.
TEST(ProfilePictures, EventLoopTurnsWhileAPictureIsDrawn)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(7, 30, [](unsigned r, unsigned) { return 400.0 + 100.0 * r; });
    const QImage alone = profile.view.profileImageNewEngine(5, kBackground, false, true, 1024, 1.0);
    ASSERT_FALSE(alone.isNull());

    int turns = 0;
    bool nestedRefused = false;
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (turns++ == 0)
            nestedRefused = profile.view.profileImage(5, kBackground, false, true, 800, 1.0).isNull();
    });
    ticks.start();
    const QImage drawn = profile.view.profileImageNewEngine(5, kBackground, false, true, 1024, 1.0);
    const int turnsWhileDrawn = turns;
    const QString path = scratch("turning_profile.png");
    QFile::remove(path);
    ASSERT_TRUE(profile.view.saveProfileImageNewEngine(5, path, kBackground, false, true, 1024, 1.0));
    ticks.stop();

    EXPECT_GE(turnsWhileDrawn, 3);  // before the frame, before the read-back, while it is framed
    EXPECT_GT(turns, turnsWhileDrawn + 3);  // and while the file is written
    EXPECT_TRUE(nestedRefused);
    EXPECT_TRUE(drawn == alone);
    EXPECT_TRUE(QImage(path).convertToFormat(alone.format()) == alone);
}

// The renderer drawn in one frame, in an off-screen window of its own, its
// pixels read straight from the back buffer.
QImage drawnInOneFrame(vtkRenderer* renderer, int width, int height)
{
    vtkNew<vtkRenderWindow> window;
    window->SetOffScreenRendering(1);
    window->SetMultiSamples(0);
    window->SetSize(width, height);
    window->AddRenderer(renderer);
    window->Render();
    vtkNew<vtkUnsignedCharArray> pixels;
    window->GetPixelData(0, 0, width - 1, height - 1, 0, pixels);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* rgb = pixels->GetPointer(3 * (vtkIdType(y) * width + x));
            image.setPixel(x, height - 1 - y, qRgb(rgb[0], rgb[1], rgb[2]));
        }
    window->RemoveRenderer(renderer);
    window->Finalize();
    return image;
}

// Pixels whose red, green or blue differ by more than 8 between two pictures
// of one size.
long differingPixels(const QImage& a, const QImage& b)
{
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            differing += std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 ||
                         std::abs(qBlue(p) - qBlue(q)) > 8;
        }
    return differing;
}

// Pixels of `a` that differ from `b` (same size) by more than 8 in red,
// green or blue and whose colour lies outside what `b` holds within one
// pixel (each of red, green and blue between the least and the most of the
// 3 x 3 pixels around, give or take 8), or the other way round: what is not
// a line or a text drawn up to a pixel off.
long unmatchedPixels(const QImage& a, const QImage& b)
{
    auto near = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= 8 && std::abs(qGreen(p) - qGreen(q)) <= 8 &&
               std::abs(qBlue(p) - qBlue(q)) <= 8;
    };
    auto withinNearby = [](const QImage& in, int x, int y, QRgb colour) {
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (in.valid(x + dx, y + dy)) {
                    const QRgb p = in.pixel(x + dx, y + dy);
                    const int channels[3] = {qRed(p), qGreen(p), qBlue(p)};
                    for (int k = 0; k < 3; ++k) {
                        low[k] = std::min(low[k], channels[k]);
                        high[k] = std::max(high[k], channels[k]);
                    }
                }
        const int wanted[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
        for (int k = 0; k < 3; ++k)
            if (wanted[k] < low[k] - 8 || wanted[k] > high[k] + 8)
                return false;
        return true;
    };
    long unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            unmatched += !near(p, q) && (!withinNearby(b, x, y, p) || !withinNearby(a, x, y, q));
        }
    return unmatched;
}

TEST(ProfilePictures, DrawnAPropAtATimeInTilesAsInOneFrame)
{
    // A picture's kinds of props in its order: the coloured section, rays
    // crossing each other and the section's edges, isolines with their
    // labels (added before the lines and the bands), the colour bar, the
    // axes and the watermark over everything; the picture is drawn in tiles
    // of at most 1024 pixels a side, the one frame whole.
    REQUIRE_DISPLAY();
    const struct Case {
        QSize size;
        bool exact;
    } cases[] = {
        // Tiles side by side, as tall as the picture: the same pixels.
        {QSize(1200, 640), true},
        // Tiles one above the other too: each tile's camera magnifies its
        // part of the view, and a line or a text that falls on the edge of
        // two pixels may land on the other one (or its anti-aliased edge
        // be shaded a little otherwise).
        {QSize(1200, 1100), false},
    };
    for (const Case& tiling : cases) {
        SCOPED_TRACE(std::to_string(tiling.size.width()) + " x " + std::to_string(tiling.size.height()));
        PictureProfile profile(6, 12, [](unsigned r, unsigned c) { return 400.0 + 90.0 * r + 30.0 * c; });
        profile.doc.rays = {{0, 14, 28, 42, 56, 70}, {12, 24, 36, 48, 60, 72}, {3, 16, 29, 30, 31}, {70, 56, 42}};
        auto renderer = vtkSmartPointer<vtkRenderer>::New();
        renderer->SetBackground(0.9, 0.9, 0.9);
        auto surface = vtkSmartPointer<vtkStructuredGridGeometryFilter>::New();
        surface->SetInputData(profile.view.grid);
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputConnection(surface->GetOutputPort());
        mapper->SetLookupTable(profile.view.colorTransferFunction);
        mapper->UseLookupTableScalarRangeOn();
        auto section = vtkSmartPointer<vtkActor>::New();
        section->SetMapper(mapper);
        renderer->AddActor(section);
        profile.view.addRaysActor(renderer);
        profile.view.contourFilter = createContourFilter(profile.view.grid, profile.view.velocityArray, {}, 6);
        profile.view.minLabelPoints = 2;  // the small grid's lines are short
        profile.view.labelEveryNLines = 1;
        profile.view.addContourActor(renderer, 3, nullptr);
        profile.view.addScalarBar(renderer, profile.view.colorTransferFunction, true, true, 28, 24);
        vtkSmartPointer<vtkCubeAxesActor> axes = profile.view.newProfileAxes(renderer->GetActiveCamera());
        axes->SetScreenSize(12.0);
        renderer->AddActor(axes);
        addWatermarkActor(renderer, unsigned(tiling.size.width()), unsigned(tiling.size.height()));
        renderer->ResetCamera();

        const QImage propByProp = renderOffScreen(renderer, tiling.size.width(), tiling.size.height());
        const QImage oneFrame = drawnInOneFrame(renderer, tiling.size.width(), tiling.size.height());
        ASSERT_FALSE(propByProp.isNull());
        ASSERT_EQ(propByProp.size(), oneFrame.size());
        if (tiling.exact) {
            EXPECT_TRUE(propByProp == oneFrame);
        } else {
            EXPECT_EQ(unmatchedPixels(propByProp, oneFrame), 0);
            EXPECT_LT(differingPixels(propByProp, oneFrame), tiling.size.width() * tiling.size.height() / 1000);
        }
        // And there was something to draw: the section and the rays' grey.
        EXPECT_GT(countColour(propByProp, 100, 100, 104, 8).pixels, 50);
    }
}

// The section cut in bands of rows, each band an actor of its own, draws
// the very pixels of the section in one piece: the bands share their
// boundary rows, and the cells left out of the drawing stay out.
TEST(ProfilePictures, SectionCutInBandsDrawsThePixelsOfOnePiece)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(11, 23, [](unsigned r, unsigned c) { return 400.0 + 37.0 * r + 11.0 * c + (c > 15 ? 300.0 : 0.0); });
    for (std::size_t cell : {0, 1, 23, 100, 101, 240, 252})
        profile.doc.grid->cells[cell].to_be_draw = false;
    profile.view.buildVelocityLayer();
    vtkStructuredGrid* grid = profile.view.grid;
    vtkDoubleArray* values = profile.view.velocityArray;
    ASSERT_NE(grid, nullptr);

    auto drawn = [&](const std::vector<vtkSmartPointer<vtkPolyData>>& pieces) {
        auto renderer = vtkSmartPointer<vtkRenderer>::New();
        renderer->SetBackground(0.9, 0.9, 0.9);
        for (vtkPolyData* piece : pieces) {
            auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
            mapper->SetInputData(piece);
            mapper->SetLookupTable(profile.view.colorTransferFunction);
            mapper->UseLookupTableScalarRangeOn();
            auto actor = vtkSmartPointer<vtkActor>::New();
            actor->SetMapper(mapper);
            renderer->AddActor(actor);
        }
        renderer->ResetCamera();
        return drawnInOneFrame(renderer, 920, 460);
    };
    auto cellsOf = [](const std::vector<vtkSmartPointer<vtkPolyData>>& pieces) {
        vtkIdType cells = 0;
        for (vtkPolyData* piece : pieces)
            cells += piece->GetNumberOfCells();
        return cells;
    };
    // The section as one geometry filter over the whole grid draws it.
    grid->GetPointData()->SetScalars(values);
    auto whole = vtkSmartPointer<vtkStructuredGridGeometryFilter>::New();
    whole->SetInputData(grid);
    whole->Update();
    const std::vector<vtkSmartPointer<vtkPolyData>> onePiece{whole->GetOutput()};
    const QImage inOnePiece = drawn(onePiece);
    // The section fills a good part of the picture; a point not drawn takes
    // out the cells around it (12 here).
    EXPECT_GT(countColour(inOnePiece, 128, 0, 128, 128).pixels, 920 * 460 / 8);
    EXPECT_EQ(cellsOf(onePiece), 10 * 22 - 12);

    // 10 rows of 22 cells: bands of 1, 3 and 4 rows (the last one shorter), and one band.
    const struct Case {
        std::size_t cellsPerPiece;
        std::size_t pieces;
    } cases[] = {{22, 10}, {66, 4}, {100, 3}, {1000, 1}};
    for (const Case& cut : cases) {
        SCOPED_TRACE(std::to_string(cut.cellsPerPiece) + " cells a piece");
        const std::vector<vtkSmartPointer<vtkPolyData>> pieces = sectionPieces(grid, values, cut.cellsPerPiece);
        EXPECT_EQ(pieces.size(), cut.pieces);
        EXPECT_EQ(cellsOf(pieces), cellsOf(onePiece));
        EXPECT_TRUE(drawn(pieces) == inOnePiece);
    }
}

TEST(ProfilePictures, VelocityPictureIgnoresAnotherLayersPalette)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, [](unsigned r, unsigned c) { return 500.0 + 80.0 * r + (c < 6 ? 0.0 : 600.0); });
    profile.view.showProfile(5);
    const QImage onVelocity = profile.view.profileImage(5, kBackground, false, true, 800, 1.0);
    const QImage onVelocityEngine = profile.view.profileImageNewEngine(4, kBackground, false, true, 800, 1.0);
    profile.view.showProfile(13);
    profile.setPaletteRange(ProfileLayer::Laplacian);
    const QImage onLaplacian = profile.view.profileImage(5, kBackground, false, true, 800, 1.0);
    const QImage onLaplacianEngine = profile.view.profileImageNewEngine(4, kBackground, false, true, 800, 1.0);
    ASSERT_FALSE(onVelocity.isNull());
    EXPECT_TRUE(onVelocity == onLaplacian);
    EXPECT_TRUE(onVelocityEngine == onLaplacianEngine);
    profile.view.showProfile(16);
    profile.setPaletteRange(ProfileLayer::InformationDensity);
    EXPECT_TRUE(profile.view.profileImage(5, kBackground, false, true, 800, 1.0) == onVelocity);
}

TEST(ProfilePictures, GradientPictureTakesThePaletteOnlyWhileTheScreenShowsTheGradient)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, [](unsigned r, unsigned c) { return 500.0 + 60.0 * r * r + 20.0 * c; });
    // Screen on the gradient with isolines, palette over the gradient's range.
    profile.view.showProfile(8);
    profile.setPaletteRange(ProfileLayer::VerticalGradient);
    const QImage whileGradient = profile.view.profileImage(7, kBackground, false, true, 800, 1.0);
    // Screen on velocity, palette over velocity: the picture takes the gradient's own range.
    profile.view.showProfile(5);
    profile.setPaletteRange(ProfileLayer::Velocity);
    const QImage whileVelocity = profile.view.profileImage(7, kBackground, false, true, 800, 1.0);
    ASSERT_FALSE(whileGradient.isNull());
    EXPECT_TRUE(whileGradient == whileVelocity);
    // While the screen shows the gradient, the palette's range is the picture's.
    profile.view.showProfile(8);
    const QImage velocityPalette = profile.view.profileImage(7, kBackground, false, true, 800, 1.0);
    EXPECT_FALSE(velocityPalette == whileGradient);
}

TEST(ProfilePictures, ScreenStaysAsItWasAndPicturesIgnoreZoomAndPan)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, [](unsigned r, unsigned c) { return 500.0 + 90.0 * r + 40.0 * c; });
    profile.doc.rays = {{0, 1, 2, 3}};
    ASSERT_TRUE(profile.show());
    profile.view.showProfile(5);
    // A contour filter on the view's grid: the isoline pictures draw it.
    auto contours = vtkSmartPointer<vtkContourFilter>::New();
    contours->SetInputData(profile.view.grid);
    contours->SetValue(0, 900.0);
    contours->SetValue(1, 1200.0);
    profile.view.contourFilter = contours;
    vtkDataArray* shownScalars = profile.view.grid->GetPointData()->GetScalars();
    const QImage before = profile.view.renderToImage(600, 400);
    const QImage plainBefore = profile.view.profileImage(5, kBackground, false, true, 800, 1.0);
    const QImage engineBefore = profile.view.profileImageNewEngine(5, kBackground, false, true, 800, 1.0);

    for (int type : {2, 3, 4, 5, 7, 8, 9, 13, 14, 15}) {
        EXPECT_FALSE(profile.view.profileImage(type, kBackground, false, true, 512, 1.0).isNull()) << type;
        EXPECT_FALSE(profile.view.profileImageNewEngine(type, kBackground, true, false, 512, 1.0).isNull()) << type;
    }
    EXPECT_FALSE(profile.view.screenshotImage(2.0).isNull());
    EXPECT_FALSE(profile.view.screenshotImage(0.5).isNull());
    EXPECT_EQ(profile.view.grid->GetPointData()->GetScalars(), shownScalars);
    EXPECT_EQ(profile.view.exportScale, 1.0);
    EXPECT_TRUE(profile.view.renderToImage(600, 400) == before);

    // Zoomed and panned on screen: the same pictures.
    vtkCamera* camera = profile.view.renderer->GetActiveCamera();
    camera->Zoom(2.5);
    double focal[3], position[3];
    camera->GetFocalPoint(focal);
    camera->GetPosition(position);
    camera->SetFocalPoint(focal[0] + 20.0, focal[1] - 7.0, focal[2]);
    camera->SetPosition(position[0] + 20.0, position[1] - 7.0, position[2]);
    profile.view.showProfile(6);
    EXPECT_FALSE(profile.view.renderToImage(600, 400) == before);
    EXPECT_TRUE(profile.view.profileImage(5, kBackground, false, true, 800, 1.0) == plainBefore);
    EXPECT_TRUE(profile.view.profileImageNewEngine(5, kBackground, false, true, 800, 1.0) == engineBefore);
}

// Pixels of `image` that differ from `other` (same size) in a dark or ray colour.
long overlayPixels(const QImage& image, const QImage& other, int firstRow, bool rays)
{
    long count = 0;
    for (int y = firstRow; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == other.pixelColor(x, y))
                continue;
            count += rays ? nearColour(c, 100, 100, 104, 6) : c.lightness() < 70;
        }
    return count;
}

TEST(ProfilePictures, RaysAndIsolinesAsTheScreenDrawsThem)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, twoZones);
    // A ray along the third node line (grid nodes are numbered line by line).
    std::vector<int> ray;
    for (int k = 0; k <= 12; ++k)
        ray.push_back(3 * 13 + k);
    profile.doc.rays = {ray};
    auto contours = vtkSmartPointer<vtkContourFilter>::New();
    contours->SetInputData(profile.view.grid);
    contours->SetValue(0, 1000.0);
    profile.view.contourFilter = contours;
    profile.view.showTitle = false;
    ASSERT_TRUE(profile.show());

    auto screen = [&](int type) {
        profile.view.showProfile(type);
        return profile.view.renderToImage(600, 400);
    };
    const int band = 5 * plainPictureFonts(1024, 1.0).title;  // titles differ by type: compare below them
    auto picture = [&](int type) { return profile.view.profileImage(type, kBackground, false, true, 1024, 1.0); };

    const QImage screenPlain = screen(5), screenRays = screen(4), screenIsolines = screen(2);
    const QImage picturePlain = picture(5), pictureRays = picture(4), pictureIsolines = picture(2);
    const bool screenHasRays = overlayPixels(screenRays, screenPlain, 0, true) > 20;
    const bool screenHasIsolines = overlayPixels(screenIsolines, screenPlain, 0, false) > 20;
    std::cout << "overlays on screen: rays " << screenHasRays << ", isolines " << screenHasIsolines << std::endl;
    EXPECT_EQ(overlayPixels(pictureRays, picturePlain, band, true) > 20, screenHasRays);
    EXPECT_EQ(overlayPixels(pictureIsolines, picturePlain, band, false) > 20, screenHasIsolines);
}

TEST(ProfilePictures, WhatCanBeOffered)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, twoZones);
    profile.view.showProfile(5);
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<int> offered;
    } cases[] = {
        {"profile only", [] {}, {5, 7, 13}},
        {"with rays", [&] { profile.doc.rays = {{0, 1}}; }, {4, 5, 7, 9, 13, 15}},
        {"contour filter but plain velocity on screen",
         [&] {
             profile.view.contourFilter = vtkSmartPointer<vtkContourFilter>::New();
             profile.view.showType = 5;
         },
         {4, 5, 7, 9, 13, 15}},
        {"contour filter with isolines on screen", [&] { profile.view.showType = 14; },
         {2, 3, 4, 5, 7, 8, 9, 13, 14, 15}},
        {"isolines of the density on screen", [&] { profile.view.showType = 17; }, {4, 5, 7, 9, 13, 15}},
        {"no contour filter", [&] {
             profile.view.showType = 2;
             profile.view.contourFilter = nullptr;
         },
         {4, 5, 7, 9, 13, 15}},
        {"no Laplacian layer", [&] { profile.view.laplacianArray = nullptr; }, {4, 5, 7, 9}},
        {"no profile", [&] { profile.view.grid = nullptr; }, {}},
    };
    for (const Case& c : cases) {
        c.prepare();
        std::vector<int> offered;
        for (int type = 0; type <= 24; ++type)
            if (profile.view.canRenderPicture(type))
                offered.push_back(type);
        EXPECT_EQ(offered, c.offered) << c.name;
    }
}

TEST(ProfilePictures, FailuresAreReportedNotWrittenBlank)
{
    REQUIRE_DISPLAY();
    // A view without a profile (before any inversion) draws nothing and writes nothing.
    TomoDocument empty;
    vtkViewer bare;
    bare.setTomoDocument(&empty);
    const QString none = scratch("no_profile.png");
    QFile::remove(none);
    EXPECT_FALSE(bare.saveProfileImage(5, none, kBackground, false, true, 4096, 1.0));
    EXPECT_FALSE(bare.saveProfileImageNewEngine(4, none, kBackground, false, true, 4096, 1.0));
    EXPECT_FALSE(bare.saveScreenshot(none, 1.0));
    EXPECT_FALSE(QFileInfo::exists(none));

    PictureProfile profile(6, 12, twoZones);
    // A folder that does not exist, a suffix no format has.
    EXPECT_FALSE(profile.view.saveProfileImage(5, scratch("missing/p.png"), kBackground, false, true, 512, 1.0));
    EXPECT_FALSE(profile.view.saveProfileImage(5, scratch("picture.nosuchformat"), kBackground, false, true, 512, 1.0));
    EXPECT_FALSE(profile.view.saveScreenshot(scratch("s.png"), 0.0));
    // A gradient picture without the gradient layer.
    profile.view.verticalGradientArray = nullptr;
    EXPECT_TRUE(profile.view.profileImage(7, kBackground, false, true, 512, 1.0).isNull());
}

TEST(ProfilePictures, LowProfilesAndTallGridsStillGivePictures)
{
    REQUIRE_DISPLAY();
    // 0.8 m high: the new engine's axes would get a negative size.
    PictureProfile low(4, 40, [](unsigned r, unsigned) { return 300.0 + 50.0 * r; }, 0.25);
    ASSERT_LT(low.view.getGridHeight(), 1.7);
    const QImage lowPicture = low.view.profileImageNewEngine(5, kBackground, false, true, 1024, 1.0);
    ASSERT_FALSE(lowPicture.isNull());
    EXPECT_GT(countColour(lowPicture, 0, 0, 255, 60).pixels + countColour(lowPicture, 255, 0, 0, 60).pixels, 500);

    // 400 rows x 10 columns at 4096 pixels would be 163840 pixels high, beyond
    // what the GL renders: the picture is scaled down, proportions kept.
    PictureProfile tall(400, 10, [](unsigned r, unsigned c) { return 400.0 + 5.0 * r + (c < 5 ? 0.0 : 300.0); }, 1.0);
    const QImage picture = tall.view.profileImage(5, kBackground, false, false, 4096, 1.0);
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.height(), 16384 + 250);
    const int band = 5 * plainPictureFonts(picture.width(), 1.0).title;
    EXPECT_NEAR(double(picture.height() - band) / picture.width(), 40.0, 0.5);
    EXPECT_GT(countColour(picture, 0, 0, 255, 80).pixels, picture.width() * picture.height() / 20);
}

// A picture rendered in tiles is the picture rendered as one frame: the
// section, axes (whose texts the tiles' cameras would shrink), colour bar
// and title each where they belong, at their size. A stop
// between the tiles gives no picture and leaves the view as it was.
TEST(ProfilePictures, TiledRenderIsTheOneFramePicture)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, twoZones);
    ASSERT_TRUE(profile.show(500, 300));
    profile.view.exportScale = 3.0;  // axes texts large enough to be seen
    profile.view.showProfile(5);
    const QSize size(1500, 900);
    const QImage whole = profile.view.renderToImage(size.width(), size.height());
    ASSERT_FALSE(whole.isNull());
    std::vector<std::pair<int, int>> told;
    const QImage tiled = profile.view.renderToImage(
        size.width(), size.height(),
        [&told](int done, int total) {
            told.emplace_back(done, total);
            return true;
        },
        400);
    ASSERT_EQ(tiled.size(), size);
    // 4 x 3 tiles of 375 x 300, each told before it is drawn, and the end.
    ASSERT_EQ(told.size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(told[std::size_t(i)], std::make_pair(i, 12));
    const long differing = differingPixels(whole, tiled);
    // Anti-aliased edges of text may fall a shade apart at the seams.
    EXPECT_LT(differing, size.width() * size.height() / 1000) << differing << " pixels differ";

    int asked = 0;
    const QImage stopped = profile.view.renderToImage(
        size.width(), size.height(), [&asked](int done, int) { return ++asked, done < 5; }, 400);
    EXPECT_TRUE(stopped.isNull());
    EXPECT_EQ(asked, 6);
    EXPECT_TRUE(profile.view.renderToImage(size.width(), size.height()) == whole);
}

TEST(ProfilePictures, ScreenshotSizesFollowTheScale)
{
    REQUIRE_DISPLAY();
    PictureProfile profile(6, 12, twoZones);
    ASSERT_TRUE(profile.show(500, 300));
    profile.view.showProfile(5);
    const QSize view(profile.view.renderWindow()->GetActualSize()[0], profile.view.renderWindow()->GetActualSize()[1]);
    ASSERT_FALSE(view.isEmpty());
    struct Case {
        double scale;
        QSize expected;
    } cases[] = {
        {1.0, view},
        {2.0, view * 2},
        {2.5, view * 2},  // whole multiples of the view from 1 up
        {0.5, QSize(view.width() / 2, view.height() / 2)},
        {0.1, QSize(view.width() / 10, view.height() / 10)},
        {10.0, view * 10},  // the largest scale the dialog offers
    };
    for (const Case& c : cases) {
        const QImage shot = profile.view.screenshotImage(c.scale);
        ASSERT_FALSE(shot.isNull()) << c.scale;
        EXPECT_EQ(shot.size(), c.expected) << c.scale;
        EXPECT_GT(countColour(shot, 255, 0, 0).pixels, shot.width() * shot.height() / 40) << c.scale;
    }
}

} // namespace

// A picture's section larger than a band is drawn in bands too: every band
// drawn, and the cells left out of the drawing, here a block across two
// bands, show the background.
TEST(ProfilePictures, PictureOfASectionOfManyBandsLeavesOutItsCellsInEveryBand)
{
    REQUIRE_DISPLAY();
    constexpr unsigned kRows = 130, kColumns = 500;  // 65,000 cells: two bands
    static_assert(kRows * kColumns > kSectionCellsPerPiece && kRows * kColumns < 2 * kSectionCellsPerPiece);
    PictureProfile profile(kRows, kColumns, [](unsigned r, unsigned c) { return 400.0 + 9.0 * r + 2.0 * c; }, 1.0);
    auto backgroundPixels = [&profile] {
        const QImage picture = profile.view.profileImage(5, kBackground, false, true, 1000, 1.0);
        return picture.isNull() ? -1L : countColour(picture, kBackground.red(), kBackground.green(), kBackground.blue(), 6).pixels;
    };
    const long wholeSection = backgroundPixels();
    ASSERT_GT(wholeSection, 0);
    // Rows 110-129 of columns 200-299: the first band holds rows 0-119.
    for (unsigned r = 110; r < kRows; ++r)
        for (unsigned c = 200; c < 300; ++c)
            profile.doc.grid->cells[r * kColumns + c].to_be_draw = false;
    profile.view.buildVelocityLayer();
    const long leftOut = backgroundPixels() - wholeSection;
    // The block against the whole section: 2,000 of 65,000 cells, and as much of its pixels.
    const QImage withBlock = profile.view.profileImage(5, kBackground, false, true, 1000, 1.0);
    const long sectionPixels = countColour(withBlock, 128, 0, 128, 128).pixels + leftOut;
    EXPECT_NEAR(double(leftOut) / double(sectionPixels), 2000.0 / 65000.0, 0.3 * 2000.0 / 65000.0);
}
