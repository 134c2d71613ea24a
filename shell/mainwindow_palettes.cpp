// The window's palettes: the built-in list, the editor under the profile
// view, the palette dialog and the range every palette shares.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "tomography/tomogrid.h"
#include "views/colorpalettewidget.h"
#include "views/palettedialog.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <vtkStructuredGrid.h>

namespace {

// A range the palettes can take: finite, minimum not above maximum.
bool usableRange(double min, double max)
{
    return std::isfinite(min) && std::isfinite(max) && min <= max;
}

std::string formatRange(double max, double min)
{
    char text[128];
    std::snprintf(text, sizeof text, "set max min %f %f", max, min);
    return text;
}

}  // namespace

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
    // Made once; later palettes are shown in place, quietly, as a new editor
    // would show them. A new editor would be laid out again, and the profile
    // view resized and drawn twice on the way.
    if (paletteWidget) {
        const QSignalBlocker quiet(paletteWidget);
        paletteWidget->setPalette(palettes.currentPalette());
        return;
    }
    paletteWidget = new ColorPaletteWidget(palettes.currentPalette(), ui->vtk_tab);
    ui->vtk_layout->addWidget(paletteWidget);
    ui->vtk_layout->setStretchFactor(ui->vtk_widget, 2);
    connect(paletteWidget, &ColorPaletteWidget::changed_max_value, this, &morvelian_MainWindows::update_palette_max);
    connect(paletteWidget, &ColorPaletteWidget::changed_min_value, this, &morvelian_MainWindows::update_palette_min);
    connect(paletteWidget, &ColorPaletteWidget::modified, this, &morvelian_MainWindows::on_vtk_palette_changed);
}

void morvelian_MainWindows::set_vtk_palette_min_max(double min, double max)
{
    logger->log("morvelian_MainWindows::set_vtk_palette_min_max", 0);
    // A layer never computed hands over (largest float, minus it): the
    // editor's slider units would overflow and every colour collapse.
    if (usableRange(min, max)) {
        palettes.setAllMin(min);
        palettes.setAllMax(max);
    }
    logger->log(formatRange(max, min), 0);
    placePaletteEditor();
    ui->vtk_widget->setPalette(paletteWidget->palette);
    if (tomoDoc.grid)
        ui->vtk_widget->showProfile(kKeepShowType);
}

void morvelian_MainWindows::on_vtk_palette_changed()
{
    applyEditedPalette();
    if (tomoDoc.grid)
        ui->vtk_widget->showProfile(kKeepShowType);
}

void morvelian_MainWindows::applyEditedPalette()
{
    const ColorPalette& edited = paletteWidget->palette;
    palettes.setAllMin(edited.min_db);
    palettes.setAllMax(edited.max_db);
    palettes.currentPalette() = edited;
    ui->vtk_widget->setPalette(edited);
}

void morvelian_MainWindows::update_palette_max(int max)
{
    palettes.setAllMax(max);
    if (ui->vtk_widget->grid) {
        ui->vtk_widget->updateColorTransferFunction();
        ui->vtk_widget->showProfile(kKeepShowType);
    }
}

void morvelian_MainWindows::update_palette_min(int min)
{
    palettes.setAllMin(min);
    if (ui->vtk_widget->grid) {
        ui->vtk_widget->updateColorTransferFunction();
        ui->vtk_widget->showProfile(kKeepShowType);
    }
}

void morvelian_MainWindows::update_palette_min_max_from_model()
{
    if (takePaletteRangeFromModel() && tomoDoc.grid)
        ui->vtk_widget->showProfile(kKeepShowType);
}

bool morvelian_MainWindows::takePaletteRangeFromModel()
{
    const TomoGrid* grid = tomoDoc.grid.get();
    if (!grid)
        return false;
    double minimum = std::numeric_limits<double>::max();
    double maximum = -std::numeric_limits<double>::max();
    for (const auto& cell : grid->cells) {
        if (!cell.to_be_draw)
            continue;
        const double velocity = cell.slowness != 0.0 ? 1.0 / cell.slowness : std::numeric_limits<double>::max();
        minimum = std::min(minimum, velocity);
        maximum = std::max(maximum, velocity);
    }
    std::cout << "MIN: " << minimum << ", MAX: " << maximum << std::endl;
    // Without a drawn cell the pair stays reversed: the range is kept.
    if (!usableRange(minimum, maximum))
        return false;
    palettes.setAllMin(minimum);
    palettes.setAllMax(maximum);
    if (!ui->vtk_widget->grid || !paletteWidget)
        return false;
    paletteWidget->palette.min_db = minimum;
    paletteWidget->palette.max_db = maximum;
    // Each field's slot ends in `modified`, which redraws the profile: quiet
    // them and hand the new range to the view once.
    {
        const QSignalBlocker quiet(paletteWidget);
        paletteWidget->minField->setValue(minimum);
        paletteWidget->maxField->setValue(maximum);
    }
    paletteWidget->updateSliderRanges();
    applyEditedPalette();
    return true;
}

void morvelian_MainWindows::on_actionPalette_triggered()
{
    logger->log("morvelian_MainWindows::on_actionPalette_triggered", 0);
    PaletteDialog dialog(&palettes, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    palettes = dialog.list;
    double min = dialog.getMinValue();
    double max = dialog.getMaxValue();
    // Whole numbers would collapse a narrow range (0.01 to 0.5 gives 0 to 0).
    if (min >= max) {
        min = dialog.editor()->palette.min_db;
        max = dialog.editor()->palette.max_db;
    }
    setModified(true);
    updateWindowTitle(true);
    ui->vtk_widget->setPalette(palettes.currentPalette());
    paletteWidget->setPalette(palettes.currentPalette());
    palettes.setAllMin(min);
    palettes.setAllMax(max);
    paletteWidget->updateSliderRanges();
    if (tomoDoc.grid)
        ui->vtk_widget->showProfile(kKeepShowType);
}
