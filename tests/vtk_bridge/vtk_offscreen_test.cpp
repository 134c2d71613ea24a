/*
 * Checks that VTK can render without a visible window: a red sphere on a blue background is drawn
 * offscreen into a 64 by 64 window, and its pixels are read back and sampled at a corner and at
 * the centre.
 */
#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSphereSource.h>
#include <vtkUnsignedCharArray.h>

#include <cstdlib>

// VTK renders through GLX here, so this runs under an X server (xvfb-run).
TEST(VtkOffscreen, RendersASphereOnABackground)
{
    // Skips rather than fails when no X server is reachable.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";

    vtkNew<vtkSphereSource> sphere;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(sphere->GetOutputPort());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(1.0, 0.0, 0.0);
    // Full ambient and no diffuse light give the sphere its flat colour, so the centre reads as
    // red whatever the lighting.
    actor->GetProperty()->SetAmbient(1.0);
    actor->GetProperty()->SetDiffuse(0.0);

    vtkNew<vtkRenderer> renderer;
    renderer->AddActor(actor);
    renderer->SetBackground(0.0, 0.0, 1.0);
    vtkNew<vtkRenderWindow> window;
    window->SetOffScreenRendering(1);
    window->SetSize(64, 64);
    window->AddRenderer(renderer);
    window->Render();

    vtkNew<vtkUnsignedCharArray> pixels;
    // Reads the whole window, both corner coordinates inclusive.
    window->GetRGBACharPixelData(0, 0, 63, 63, 0, pixels);
    // Four bytes per pixel, row after row from the bottom-left origin; at(1, 1, c) reads index (1
    // * 64 + 1) * 4 + c = 260 + c.
    auto at = [&](int x, int y, int c) { return int(pixels->GetValue((y * 64 + x) * 4 + c)); };
    EXPECT_EQ(at(1, 1, 0), 0);
    EXPECT_EQ(at(1, 1, 2), 255);
    EXPECT_GT(at(32, 32, 0), 200) << "sphere in the middle is red";
    EXPECT_LT(at(32, 32, 2), 50);
}
