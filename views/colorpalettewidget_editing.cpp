// What the user does in the palette editor: select and drag handles, add,
// delete and colour them, change the range.
#include "views/colorpalettewidget.h"

#include "views/addhandledialog.h"
#include "views/sliderhandle.h"

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <set>

namespace {

constexpr int kHitDistance = 10;    // pixels left or right of a knob
constexpr long long kNeighbourGap = 50;  // slider units kept from a neighbour by a drag
constexpr double kAddMargin = 50.0;      // palette units kept free at both ends by adding

// The pixels over which a knob's leading edge can travel: the handle's width minus the knob length
// the style reports. knobPoint and the drag both convert over this span, so positions and values
// agree.
int knobSpan(const SliderHandle* handle)
{
    return handle->width() - handle->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, handle);
}

}  // namespace

// Converts the handle's value to a pixel offset within knobSpan, not inverted. It takes the
// handle's vertical middle and maps the point into the editor, so mouse positions on the editor
// compare with it directly.
QPoint ColorPaletteWidget::knobPoint(const SliderHandle* handle) const
{
    const int x = QStyle::sliderPositionFromValue(handle->minimum(), handle->maximum(), handle->value(),
                                                  knobSpan(handle), false);
    return handle->mapTo(this, QPoint(x, handle->height() / 2));
}

// Selects the first handle, in index order, whose knob lies within half the handle's height
// vertically and kHitDistance pixels horizontally of the press. A press that hits nothing leaves
// the previous selection unchanged.
void ColorPaletteWidget::mousePressEvent(QMouseEvent* event)
{
    if (!editable || handles.empty())
        return;
    const QPoint press = event->position().toPoint();
    for (const SliderHandle* handle : handles) {
        const QPoint knob = knobPoint(handle);
        if (std::abs(press.y() - knob.y()) <= handle->height() / 2 &&
            std::abs(press.x() - knob.x()) <= kHitDistance) {
            selected = handle->index;
            break;
        }
    }
    updateHandleStyleSheets();
    if (selected < 0)
        return;
    // Only inner stops can be deleted, since the first and last hold the ends of the range.
    deleteButton->setEnabled(selected > 0 && selected + 1 < int(handles.size()));
    updateSelectedHandleLabel();
    colorButton->setEnabled(true);
}

void ColorPaletteWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A drag only acts while a button is held and a valid handle is selected; the first and last
    // stops stay pinned to the range's ends.
    if (event->buttons() == Qt::NoButton || selected < 0 || selected >= int(handles.size()))
        return;
    if (selected == 0) {
        std::cout << "Cannot move handle at mimimum value. " << std::endl;
        return;
    }
    if (selected + 1 == int(handles.size())) {
        std::cout << "Cannot move handle at maximum value. " << std::endl;
        return;
    }
    SliderHandle* handle = handles[std::size_t(selected)];
    const int x = handle->mapFrom(this, event->position().toPoint()).x();
    // The cursor's x, in the handle's own coordinates, becomes a slider value over the same span
    // that knobPoint uses.
    long long value =
        QStyle::sliderValueFromPosition(handle->minimum(), handle->maximum(), x, knobSpan(handle), false);

    // The handle stays strictly between its neighbours, so the stops keep
    // their order: 50 units off a neighbour it is pushed onto, or halfway
    // where they lie closer than that; with no unit free between them it stays.
    const long long before = handles[std::size_t(selected) - 1]->value();
    // Neighbours are read as long long, so adding or subtracting the 50-unit gap near the int
    // limits cannot overflow.
    const long long after = handles[std::size_t(selected) + 1]->value();
    // With neighbours at 100 and 400, a drag to 60 gives 150. With neighbours at 100 and 130, a
    // drag to 90 gives 150, which is not below 130, so the value becomes the midpoint 115. With
    // neighbours at 100 and 101, the handle does not move.
    if (value <= before)
        value = before + kNeighbourGap;
    else if (value >= after)
        value = after - kNeighbourGap;
    if (value <= before || value >= after) {
        if (after - before < 2)
            return;
        value = before + (after - before) / 2;
    }
    handle->setValue(int(value));
    updateSelectedHandleLabel();

    // A stop stores its place as a fraction of the slider range: on a 0 to 1000 slider, value 250
    // gives 0.25. An empty range leaves the previous position in place.
    const double low = handle->minimum(), high = handle->maximum();
    if (high > low)
        handle->position = (handle->value() - low) / (high - low);
    // handles and color_gradient share indices, so the selected handle's stop is the entry at the
    // same index.
    palette.color_gradient[std::size_t(selected)].mval = handle->position;
    updateGradientStyleSheet();
    emit modified();
}

// Proposes a value 50 palette units past the selected handle, or past the minimum when nothing or
// the last stop is selected, then moves it up past any value a handle already has. Example: with
// the selected stop at 120 and another stop at 170, the proposal 170 is taken and becomes 171.
void ColorPaletteWidget::addHandle()
{
    // NaN becomes 0; other values are truncated toward zero and clamped into the int range before
    // the cast.
    const auto paletteInt = [](double value) {
        return std::isnan(value) ? 0 : int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
    };
    std::set<int> taken;
    for (const SliderHandle* handle : handles)
        taken.insert(paletteUnits(handle));
    const bool fromStart = selected < 0 || selected + 1 >= int(handles.size());
    int proposal = fromStart ? paletteInt(palette.min_db + kAddMargin)
                             : paletteInt(paletteUnits(handles[std::size_t(selected)]) + kAddMargin);
    while (taken.count(proposal) > 0 && proposal < INT_MAX)
        ++proposal;

    AddHandleDialog dialog(this);
    dialog.offer(proposal, paletteInt(palette.min_db + kAddMargin), paletteInt(palette.max_db - kAddMargin), taken);
    // Nothing is added if the dialog is cancelled, reports no room between its bounds, or returns
    // a value some handle already has.
    if (dialog.exec() != QDialog::Accepted || !dialog.hasRoom() || taken.count(dialog.value()) > 0)
        return;
    // Index -1 makes createHandle insert a new stop as well as the handle. The returned index
    // becomes the selection, and as an inner stop it can be deleted and coloured.
    selected = createHandle(sliderUnits(double(dialog.value())), -1);
    deleteButton->setEnabled(true);
    colorButton->setEnabled(true);
    updateHandleStyleSheets();
    updateSelectedHandleLabel();
    emit modified();
}

void ColorPaletteWidget::deleteHandle()
{
    // The end stops hold the range's colours: they are never deleted.
    if (selected <= 0 || selected + 1 >= int(handles.size()))
        return;
    // Both vectors are erased at the same index so handles and stops stay parallel. Every index is
    // then renumbered, because mousePressEvent copies a handle's index into selected.
    SliderHandle* handle = handles[std::size_t(selected)];
    handles.erase(handles.begin() + selected);
    palette.color_gradient.erase(palette.color_gradient.begin() + selected);
    for (std::size_t i = 0; i < handles.size(); ++i)
        handles[i]->index = int(i);
    delete handle;
    clearSelection();
    updateGradientStyleSheet();
    emit modified();
}

void ColorPaletteWidget::updateHandleColor()
{
    if (selected < 0 || selected >= int(handles.size()))
        return;
    SliderHandle* handle = handles[std::size_t(selected)];
    const QColor colour =
        QColorDialog::getColor(handle->color, this, tr("Pick a color"), QColorDialog::DontUseNativeDialog);
    // Cancel returns an invalid colour: the stop keeps its own.
    if (!colour.isValid())
        return;
    handle->color = colour;
    GradientColorPoint& stop = palette.color_gradient[std::size_t(selected)];
    // Stop channels are fractions from 0 to 1, so each 8-bit channel is divided by 255; red 128
    // becomes about 0.502.
    stop.mr = colour.red() / 255.0;
    stop.mg = colour.green() / 255.0;
    stop.mb = colour.blue() / 255.0;
    updateHandleStyleSheets();
    emit modified();
}

double ColorPaletteWidget::exactValue(const QDoubleSpinBox* field, double fieldValue, double paletteValue)
{
    // Formats the palette value with the field's decimals and compares. With two decimals and a
    // maximum of 0.004, the text is 0.00, which equals a field value of 0, so 0.004 is kept.
    const bool showsPaletteValue = QString::number(paletteValue, 'f', field->decimals()).toDouble() == fieldValue;
    return showsPaletteValue ? paletteValue : fieldValue;
}

void ColorPaletteWidget::updateMaxValue(double value)
{
    value = exactValue(maxField, value, palette.max_db);
    // A maximum below the minimum is refused and the field is set back, so the range never
    // inverts; equal bounds are allowed.
    if (value < palette.min_db) {
        maxField->setValue(palette.max_db);
        return;
    }
    // The palette changes first, then each slider's maximum. placeOnSlider then recomputes each
    // handle's value from its stored fraction, so stops keep their place in the bar.
    palette.max_db = value;
    updateScaleLabels();
    for (SliderHandle* handle : handles) {
        handle->setMaximum(sliderUnits(value));
        placeOnSlider(handle);
    }
    emit modified();
}

void ColorPaletteWidget::updateMinValue(double value)
{
    value = exactValue(minField, value, palette.min_db);
    // Mirrors updateMaxValue: a minimum above the maximum is refused and the field restored.
    if (value > palette.max_db) {
        minField->setValue(palette.min_db);
        return;
    }
    palette.min_db = value;
    updateScaleLabels();
    for (SliderHandle* handle : handles) {
        handle->setMinimum(sliderUnits(value));
        placeOnSlider(handle);
    }
    emit modified();
}
