// Show types: the layer on the surface, the isoline array, colour-bar and
// title texts, and what keeps the type and the camera.
#include "profile_fixture.h"
#include "scene_inspection.h"

#include <QApplication>
#include <QResizeEvent>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <vtkCamera.h>
#include <vtkCubeAxesActor.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkStructuredGrid.h>

namespace {

// A 2 x 3 grid with every layer built; misfits 3.25 % and 7.5 %.
struct ProfileFixture {
    // doc is declared before view, so it is built first and destroyed after the view that holds
    // its address.
    TomoDocument doc;
    vtkViewer view;
    ProfileFixture()
    {
        // Velocities 500 to 1000 m/s, one per cell, row by row over 2 rows and 3 columns.
        doc.grid.reset(flatGrid(2, 3, {500, 600, 700, 800, 900, 1000}));
        // Attenuation, Q frequency and one density value per cell give the attenuation, Q factor
        // and density types data to show.
        doc.has_attenuation = true;
        doc.Q_freq = 40.0;
        doc.info_density = {1, 2, 3, 4, 5, 6};
        doc.title = "Line 7";
        // Misfits are printed with six decimals in the titles, so 3.25 reads 3.250000.
        doc.RMSE_tomography = 3.25;
        doc.RMSE_attenuation = 7.5;
        view.setTomoDocument(&doc);
        buildAllLayers(view);
    }
    // The layer the surface currently colours by, as the name of the grid's active point scalars.
    std::string activeScalars()
    {
        vtkDataArray* scalars = view.grid->GetPointData()->GetScalars();
        // Returns "(none)" when no point array is active.
        return scalars ? scalars->GetName() : "(none)";
    }
};

TEST(ProfileShowTypes, LayerBarAndTitleOfEveryType)
{
    const std::string velocityTitle = "Tomographic Profile - Velocity";
    const struct {
        int type;
        const char* surface;
        const char* isolines;
        const char* bar;
        // Types 0, 1, 25 and -3 get only the misfit part after the document title.
        std::string title;  // after "Line 7 - "
    } cases[] = {
        {0, "Isovalues", "Isovalues", "(m/s)", " - relative RMSE 3.250000 %"},
        {1, "Isovalues", "Isovalues", "(m/s)", " - relative RMSE 3.250000 %"},
        {2, "Isovalues", "Isovalues", "(m/s)", velocityTitle + " with Isolines - relative RMSE 3.250000 %"},
        {3, "Isovalues", "Isovalues", "(m/s)", velocityTitle + " with Filled Isolines - relative RMSE 3.250000 %"},
        {4, "Isovalues", "Isovalues", "(m/s)", velocityTitle + " with Rays - relative RMSE 3.250000 %"},
        {5, "Isovalues", "Isovalues", "(m/s)", velocityTitle + " - relative RMSE 3.250000 %"},
        {7, "VerticalGradientIsovalues", "Isovalues", "(m/s)", "Tomographic Profile - Vertical Gradient - relative RMSE 3.250000 %"},
        {8, "VerticalGradientIsovalues", "Isovalues", "(m/s)",
         "Tomographic Profile - Vertical Gradient with Isolines - relative RMSE 3.250000 %"},
        {9, "VerticalGradientIsovalues", "Isovalues", "(m/s)",
         "Tomographic Profile - Vertical Gradient with Rays - relative RMSE 3.250000 %"},
        {10, "NormalizedVerticalGradientIsovalues", "Isovalues", "",
         "Tomographic Profile - Normalized Vertical Gradient - relative RMSE 3.250000 %"},
        {11, "NormalizedVerticalGradientIsovalues", "Isovalues", "",
         "Tomographic Profile - Normalized Vertical Gradient with Isolines - relative RMSE 3.250000 %"},
        {12, "NormalizedVerticalGradientIsovalues", "Isovalues", "",
         "Tomographic Profile - Normalized Vertical Gradient with Rays - relative RMSE 3.250000 %"},
        {13, "LaplacianIsovalues", "Isovalues", "(m/s)", "Tomographic Profile - Laplacian Gradient - relative RMSE 3.250000 %"},
        {14, "LaplacianIsovalues", "Isovalues", "(m/s)",
         "Tomographic Profile - Laplacian Gradient with Isolines - relative RMSE 3.250000 %"},
        {15, "LaplacianIsovalues", "Isovalues", "(m/s)",
         "Tomographic Profile - Laplacian Gradient with Rays - relative RMSE 3.250000 %"},
        {16, "information_density", "information_density", "ray/cell", "Ray density - relative RMSE 3.250000 %"},
        {17, "information_density", "information_density", "ray/cell", "Ray density - relative RMSE 3.250000 %"},
        {18, "information_density", "information_density", "ray/cell", "Ray density - relative RMSE 3.250000 %"},
        {19, "Attenuation", "Attenuation", "dB", "Attenuation tomography - relative RMSE 7.500000 %"},
        {20, "Attenuation", "Attenuation", "dB", "Attenuation tomography - relative RMSE 7.500000 %"},
        {21, "Attenuation", "Attenuation", "dB", "Attenuation tomography - relative RMSE 7.500000 %"},
        {22, "Q factor", "Q factor", "Q-Factor", "Quality Factor tomography - relative RMSE 7.500000 %"},
        {23, "Q factor", "Q factor", "Q-Factor", "Quality Factor tomography - relative RMSE 7.500000 %"},
        {24, "Q factor", "Q factor", "Q-Factor", "Quality Factor tomography - relative RMSE 7.500000 %"},
        {25, "Isovalues", "Isovalues", "(m/s)", " - relative RMSE 3.250000 %"},
        {-3, "Isovalues", "Isovalues", "(m/s)", " - relative RMSE 3.250000 %"},
    };
    // One fixture serves every case, so each case runs on the view the case before left.
    ProfileFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE("show type " + std::to_string(c.type));
        std::ostringstream errors;
        // std::cerr goes into errors for this call only and is restored right after, so the
        // warning can be searched and later output still reaches the console.
        std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
        f.view.showProfile(c.type);
        std::cerr.rdbuf(saved);
        // Types 0 to 24 are known; 25 and -3 must print the warning yet still be stored and show
        // velocity.
        const bool known = c.type >= 0 && c.type <= 24;
        EXPECT_EQ(errors.str().find("Unknown showType!") != std::string::npos, !known);
        EXPECT_EQ(f.view.showType, c.type);
        EXPECT_EQ(f.activeScalars(), c.surface);
        vtkSmartPointer<vtkDoubleArray> isolines = f.view.getValues();
        // getValues must return an array before its name is read.
        ASSERT_NE(isolines, nullptr);
        EXPECT_STREQ(isolines->GetName(), c.isolines);
        vtkScalarBarActor* bar = scalarBarOf(f.view.renderer);
        ASSERT_NE(bar, nullptr);
        EXPECT_STREQ(bar->GetTitle(), c.bar);
        vtkTextActor* title = titleOf(f.view.renderer);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(std::string(title->GetInput()), "Line 7 - " + c.title);
    }
}

TEST(ProfileShowTypes, MisfitsNotYetComputedShowAHyphen)
{
    ProfileFixture f;
    // A negative misfit means not computed: the last 20 characters of each title must read " -
    // relative RMSE - %".
    f.doc.RMSE_tomography = -1.0;
    f.doc.RMSE_attenuation = -1.0;
    for (int type : {5, 13, 20, 24}) {
        f.view.showProfile(type);
        const std::string text = titleOf(f.view.renderer)->GetInput();
        EXPECT_EQ(text.substr(text.size() - 20), " - relative RMSE - %") << type;
    }
    // Zero counts as computed and prints as 0.000000.
    f.doc.RMSE_tomography = 0.0;
    f.view.showProfile(5);
    EXPECT_EQ(std::string(titleOf(f.view.renderer)->GetInput()),
              "Line 7 - Tomographic Profile - Velocity - relative RMSE 0.000000 %");
}

TEST(ProfileShowTypes, SixKeepsTheTypeAndNothingHappensBeforeAProfile)
{
    // A document without a grid: showProfile keeps the default type 5 and adds no prop.
    TomoDocument doc;
    vtkViewer empty;
    empty.setTomoDocument(&doc);
    empty.showProfile(9);
    EXPECT_EQ(empty.showType, 5);
    EXPECT_EQ(empty.renderer->GetViewProps()->GetNumberOfItems(), 0);

    ProfileFixture f;
    // Type 6 leaves the previous type 9 and its vertical-gradient surface in place.
    f.view.showProfile(9);
    f.view.showProfile(6);
    EXPECT_EQ(f.view.showType, 9);
    EXPECT_EQ(f.activeScalars(), "VerticalGradientIsovalues");
}

TEST(ProfileShowTypes, AResizeKeepsTypeAndCamera)
{
    ProfileFixture f;
    f.view.showProfile(16);
    // The first showProfile fitted the camera and cleared the flag.
    EXPECT_FALSE(f.view.resetCamera);  // the first scene fitted the camera
    vtkCamera* camera = f.view.renderer->GetActiveCamera();
    // Zoom and focal point move the camera off its fitted pose, so any refit during the resize
    // would show.
    camera->Zoom(1.7);
    camera->SetFocalPoint(1.25, -0.5, 0.0);
    double position[3], focal[3];
    camera->GetPosition(position);
    camera->GetFocalPoint(focal);
    const double angle = camera->GetViewAngle();

    // Props are compared by pointer, so the same objects, not equal copies, must remain.
    std::vector<vtkProp*> scene;
    f.view.renderer->GetViewProps()->InitTraversal();
    while (vtkProp* prop = f.view.renderer->GetViewProps()->GetNextProp())
        scene.push_back(prop);
    ASSERT_TRUE(f.view.cubeAxes);

    // The resize from 400 x 300 to 500 x 320 is sent straight to the view without showing it.
    QResizeEvent resize(QSize(500, 320), QSize(400, 300));
    QApplication::sendEvent(&f.view, &resize);
    // The scene stays (building it again costs a frame's work); the axes'
    // text follows the new width (2780 pixels wide gives the base size).
    std::vector<vtkProp*> afterResize;
    f.view.renderer->GetViewProps()->InitTraversal();
    while (vtkProp* prop = f.view.renderer->GetViewProps()->GetNextProp())
        afterResize.push_back(prop);
    EXPECT_EQ(afterResize, scene);
    // At a pixel ratio of 1 the axes text is 500 / 2780, about 0.18, of axesScreenSize.
    EXPECT_DOUBLE_EQ(f.view.cubeAxes->GetScreenSize(),
                     f.view.axesScreenSize * 500 * f.view.devicePixelRatioF() / 2780.0);
    EXPECT_EQ(f.view.showType, 16);
    EXPECT_EQ(f.activeScalars(), "information_density");
    double after[3], focalAfter[3];
    camera = f.view.renderer->GetActiveCamera();
    camera->GetPosition(after);
    camera->GetFocalPoint(focalAfter);
    // Compared exactly: the resize must not touch the camera at all.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i], position[i]);
        EXPECT_EQ(focalAfter[i], focal[i]);
    }
    EXPECT_EQ(camera->GetViewAngle(), angle);

    // resetView fits the camera again.
    f.view.resetView(6);
    // After the refit the focal point no longer sits at the x of 1.25 set by hand.
    camera->GetFocalPoint(focalAfter);
    EXPECT_NE(focalAfter[0], 1.25);
    // resetView refits without changing the show type.
    EXPECT_EQ(f.view.showType, 16);
}

TEST(ProfileShowTypes, WithoutTitleAndBarOnlySurfaceAndAxesRemain)
{
    ProfileFixture f;
    f.view.showTitle = false;
    f.view.showScalarBar = false;
    f.view.showProfile(5);
    EXPECT_EQ(count2D(f.view.renderer), 0);
    vtkPropCollection* props = f.view.renderer->GetViewProps();
    // With title and bar off, only the surface and the cube axes remain, and no 2-D actor.
    EXPECT_EQ(props->GetNumberOfItems(), 2);  // surface and axes
    EXPECT_TRUE(props->IsItemPresent(f.view.cubeAxes));
}

} // namespace
