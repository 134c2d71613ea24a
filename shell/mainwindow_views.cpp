// The window's palettes, the palette editor under the profile view and the
// palette range from the model.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "tomography/tomogrid.h"
#include "views/colorpalettewidget.h"

#include <algorithm>
#include <iostream>
#include <limits>

// The built-in palettes are appended to the list and index 0 becomes the current palette; then the
// editor is placed for it.
void morvelian_MainWindows::initPalettes()
{
    for (const ColorPalette& palette : builtInPalettes())
        palettes.palettes.push_back(palette);
    palettes.curr_palette = 0;
    ui->vtk_widget->setPalette(palettes.currentPalette());
    placePaletteEditor();
}

void morvelian_MainWindows::placePaletteEditor()
{
    // The first time, paletteWidget is null and the delete does nothing. Each later call replaces
    // the editor and connects the new one, so every edit sets the view's palette and redraws the
    // profile with show type 6.
    delete paletteWidget;
    paletteWidget = new ColorPaletteWidget(palettes.currentPalette(), ui->vtk_tab);
    ui->vtk_layout->addWidget(paletteWidget);
    ui->vtk_layout->setStretchFactor(ui->vtk_widget, 2);
    connect(paletteWidget, &ColorPaletteWidget::paletteChanged, this, [this](const ColorPalette& palette) {
        ui->vtk_widget->setPalette(palette);
        ui->vtk_widget->showProfile(6);
    });
}

// The range is 1/slowness over cells marked to be drawn with positive slowness; for example,
// slownesses 0.002 and 0.0005 give 500 and 2000. When no cell qualifies, low stays above high and
// every range is left unchanged.
void morvelian_MainWindows::update_palette_min_max_from_model()
{
    const TomoGrid* grid = tomoDoc.grid.get();
    if (!grid)
        return;
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const auto& cell : grid->cells) {
        if (!cell.to_be_draw || cell.slowness <= 0.0)
            continue;
        low = std::min(low, 1.0 / cell.slowness);
        high = std::max(high, 1.0 / cell.slowness);
    }
    if (low > high)
        return;
    palettes.setAllMin(low);
    palettes.setAllMax(high);
    // The editor keeps its own copy of the palette, so it is given the new range and its sliders
    // are rescaled.
    if (paletteWidget) {
        ColorPalette palette = paletteWidget->currentPalette();
        palette.min_db = low;
        palette.max_db = high;
        paletteWidget->setPalette(palette);
        paletteWidget->updateSliderRanges();
    }
    std::cout << "MIN: " << low << ", MAX: " << high << std::endl;
}
