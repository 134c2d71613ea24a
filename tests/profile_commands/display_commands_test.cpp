// The display switches, marker sizes and reset through the real window:
// what changes in the picture and in the view.
#include "profile_window.h"

#include <QAction>
#include <vtkCamera.h>
#include <vtkRenderer.h>

namespace {

class DisplayCommandsTest : public ProfileWindowTest {
protected:
    QImage picture() { return view->renderToImage(800, 500); }
};

// Pixels in the rectangle that pass the test.
template <typename Test>
int countPixels(const QImage& image, QRect area, Test test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool dark(const QColor& colour)
{
    return colour.red() < 60 && colour.green() < 60 && colour.blue() < 60;
}

bool saturated(const QColor& colour)
{
    return std::max({colour.red(), colour.green(), colour.blue()}) -
               std::min({colour.red(), colour.green(), colour.blue()}) >
           100;
}

// Pixels that differ between two pictures of one size.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST_F(DisplayCommandsTest, ColourBarTitleAndGridLinesFollowTheirSwitches)
{
    // The colour bar stands at the right edge; the title line begins left of
    // the axes, whose labels lie right of x = 100.
    const QRect bar(712, 100, 24, 320), titleStart(0, 0, 100, 500), surface(250, 150, 300, 200);
    const QImage all = picture();
    EXPECT_GT(countPixels(all, bar, saturated), 1500);
    EXPECT_GT(countPixels(all, titleStart, dark), 30);
    const int linesOff = countPixels(all, surface, dark);

    window->ui->actionShow_scalarbar->trigger();
    EXPECT_FALSE(view->showScalarBar);
    const QImage noBar = picture();
    EXPECT_EQ(countPixels(noBar, bar, saturated), 0);
    EXPECT_EQ(countPixels(noBar, titleStart, dark), countPixels(all, titleStart, dark));

    window->ui->actionShow_title->trigger();
    EXPECT_FALSE(view->showTitle);
    const QImage noTitle = picture();
    EXPECT_EQ(countPixels(noTitle, titleStart, dark), 0);
    EXPECT_GT(differingPixels(noBar, noTitle), 200);

    window->ui->actionShow_Grid_Lines->trigger();
    EXPECT_TRUE(view->showAxesGridLines);
    EXPECT_GT(countPixels(picture(), surface, dark), linesOff + 100);

    // The switches keep the layer and the range.
    EXPECT_EQ(view->showType, 5);
    window->ui->actionShow_refraction->setEnabled(true);
    window->ui->actionShow_refraction->setCheckable(true);
    window->ui->actionShow_refraction->trigger();
    EXPECT_TRUE(view->showRefraction);
    EXPECT_EQ(view->showType, 5);
}

TEST_F(DisplayCommandsTest, MarkerSizesAreExclusiveAndUncheckingHidesTheMarkers)
{
    QAction* small = window->ui->actionSmallGeo;
    QAction* normal = window->ui->actionNormalGeo;
    QAction* large = window->ui->actionLargeGeo;
    ASSERT_TRUE(normal->isChecked());
    small->trigger();
    EXPECT_TRUE(small->isChecked());
    EXPECT_FALSE(normal->isChecked());
    EXPECT_FALSE(large->isChecked());
    EXPECT_TRUE(view->showMarkers);
    EXPECT_EQ(view->markerScale, 0.5);

    small->trigger();  // the active size clicked again: no markers
    EXPECT_FALSE(small->isChecked());
    EXPECT_FALSE(view->showMarkers);
    // Without markers the picture is that of a survey without geophones and shots.
    const QImage hidden = picture();
    const auto geophones = window->tomoDoc.goephonesStringSet;
    const auto shots = window->tomoDoc.ttArray;
    window->tomoDoc.goephonesStringSet.clear();
    window->tomoDoc.ttArray.clear();
    view->showMarkers = true;
    view->showProfile(kKeepShowType);
    EXPECT_EQ(differingPixels(hidden, picture()), 0);
    window->tomoDoc.goephonesStringSet = geophones;
    window->tomoDoc.ttArray = shots;

    small->trigger();
    EXPECT_TRUE(view->showMarkers);
    EXPECT_EQ(view->markerScale, 0.5);
    large->trigger();
    EXPECT_FALSE(small->isChecked());
    EXPECT_EQ(view->markerScale, 2.0);
}

TEST_F(DisplayCommandsTest, ResetViewFitsTheProfileAgain)
{
    vtkCamera* camera = view->renderer->GetActiveCamera();
    double fitted[3], moved[3], reset[3];
    camera->GetFocalPoint(fitted);
    camera->SetFocalPoint(fitted[0] + 40.0, fitted[1] - 10.0, fitted[2]);
    camera->Dolly(2.0);
    camera->GetFocalPoint(moved);
    view->showType = 13;
    window->ui->actionReset_View->trigger();
    camera->GetFocalPoint(reset);
    EXPECT_NEAR(reset[0], fitted[0], 1e-6);
    EXPECT_NEAR(reset[1], fitted[1], 1e-6);
    EXPECT_NE(moved[0], reset[0]);
    EXPECT_EQ(view->showType, 13);
}

}  // namespace
