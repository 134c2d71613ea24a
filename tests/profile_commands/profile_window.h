#pragma once
// The real main window with a small synthetic profile, as an inversion run
// leaves it: a 6 x 20 grid of 5 m cells under a sloping ground, every layer
// built, the palette range from the model and the profile tab current.

#include "common/mainwindow_fixture.h"

#include "ui_morvelian_mainwindows.h"

#include "platform/splines.h"
#include "tomography/tomogrid.h"
#include "views/colorpalettewidget.h"
#include "views/sliderhandle.h"

#include <QApplication>
#include <QTabWidget>

constexpr unsigned kRows = 6, kCols = 20;

inline double syntheticVelocity(unsigned row, unsigned col)
{
    return 500.0 + 150.0 * row + 30.0 * row * row + 8.0 * col + 0.5 * col * col;
}

// A plateau of 1000 m/s with one cell of 500 (top left) and one of 2500
// (bottom right): the middle of the picture shows exactly 1000 m/s.
inline double plateauVelocity(unsigned row, unsigned col)
{
    if (row == 0 && col == 0)
        return 500.0;
    if (row == kRows - 1 && col == kCols - 1)
        return 2500.0;
    return 1000.0;
}

// With `densityComputed` false the information density holds the -1 of a
// project saved before the layer existed.
inline void buildSyntheticProfile(morvelian_MainWindows& window, bool densityComputed = true,
                                  double (*velocity)(unsigned, unsigned) = syntheticVelocity)
{
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{0.0, 200.0}, std::vector<double>{50.0, 40.0});
    std::vector<double> slowness;
    for (unsigned r = 0; r < kRows; ++r)
        for (unsigned c = 0; c < kCols; ++c)
            slowness.push_back(1.0 / velocity(r, c));
    TomoDocument& doc = window.tomoDoc;
    doc.grid.reset(new TomoGrid(kRows, kCols, 3, 5.0, slowness, ground));
    doc.xOffset = 0.0;
    doc.has_attenuation = true;
    doc.Q_freq = 40.0;
    doc.info_density.clear();
    for (unsigned k = 0; k < kRows * kCols; ++k)
        doc.info_density.push_back(densityComputed ? double((k * 13) % 17) : -1.0);
    doc.goephonesStringSet = {{{10.0, 49.5}, {30.0, 48.5}, {50.0, 47.5}, {70.0, 46.5}}};
    doc.ttArray.resize(1);
    doc.ttArray[0].indexStesa = 0;
    doc.ttArray[0].shotPos2d = {40.0, 48.0};
    doc.rays = {{0, 45, 90}};
    doc.has_tomographic_info = true;
    doc.has_tomographic_attenuation = true;
    doc.attenuation_enabled = true;

    vtkViewer* view = window.ui->vtk_widget;
    view->buildVelocityLayer();
    window.update_palette_min_max_from_model();
    view->showProfile(5);
    view->buildDerivedLayers();
    window.setDocumentUiEnabled(true);
    window.ui->tabWidget->setCurrentIndex(2);
    window.on_tabWidget_tabBarClicked(2);
}

// A window whose profile tab shows the synthetic profile.
class ProfileWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (!window)
            return;
        buildSyntheticProfile(*window);
        view = window->ui->vtk_widget;
    }

    vtkViewer* view = nullptr;
};
