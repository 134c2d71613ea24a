/*
 * Builds a ColorPaletteWidget from a palette, shows it at 900 by 200 and drives it with synthetic
 * mouse events given in the editor's own coordinates. show must run first, since every other
 * helper reaches the widget through editor. Calling show again replaces the widget and its spy, so
 * the modified count starts again at zero. knobAt turns a slider value into a pixel through the
 * style's slider metrics, and drag chains a press at the current knob, a held-button move and a
 * release.
 */
#pragma once
// A palette editor shown in its own window, and the mouse as the user moves it.

#include <gtest/gtest.h>

#include "views/colorpalettewidget.h"
#include "views/sliderhandle.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <memory>

inline ColorPalette editablePalette(double min, double max, std::vector<double> positions)
{
    ColorPalette palette;
    palette.setName("Edited");
    palette.is_editable = true;
    palette.min_db = min;
    palette.max_db = max;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Shades spread evenly from 0 to 1 over the stops, so three stops get 0, 0.5 and 1. A
        // single stop gets 0, which avoids dividing by zero.
        const double shade = positions.size() > 1 ? double(i) / double(positions.size() - 1) : 0.0;
        palette.color_gradient.push_back({shade, 1.0 - shade, 0.5, positions[i]});
    }
    return palette;
}

inline ColorPalette editableRgb()
{
    ColorPalette palette = builtInPalettes()[0];
    palette.is_editable = true;
    return palette;
}

class EditorTest : public ::testing::Test {
protected:
    void show(const ColorPalette& palette)
    {
        editor = std::make_unique<ColorPaletteWidget>(palette);
        editor->resize(900, 200);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        // The spy is created after the widget is built and shown, so signals sent during
        // construction are not counted.
        modified = std::make_unique<QSignalSpy>(editor.get(), &ColorPaletteWidget::modified);
    }

    SliderHandle* handle(std::size_t i) { return editor->handles.at(i); }

    // Where the knob of a slider value begins, in the editor's coordinates:
    // the point at which the editor looks for a handle.
    QPoint knobAt(std::size_t i, int value)
    {
        SliderHandle* h = handle(i);
        // The travel is the widget width minus the knob length, which is the span QStyle's
        // value-to-position mapping expects.
        const int span = h->width() - h->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, h);
        const int x = QStyle::sliderPositionFromValue(h->minimum(), h->maximum(), value, span, false);
        return h->mapTo(editor.get(), QPoint(x, h->height() / 2));
    }
    QPoint knob(std::size_t i) { return knobAt(i, handle(i)->value()); }

    void press(QPoint at) { QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, at); }
    // A move with the left button held.
    void moveTo(QPoint to)
    {
        // The event's own button is NoButton while the held buttons are LeftButton, which is how a
        // move with the button down is reported.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), editor->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &move);
    }
    void drag(std::size_t i, QPoint to)
    {
        press(knob(i));
        moveTo(to);
        QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, to);
    }

    std::vector<int> sliderValues()
    {
        std::vector<int> values;
        for (SliderHandle* h : editor->handles)
            values.push_back(h->value());
        return values;
    }

    std::unique_ptr<ColorPaletteWidget> editor;
    std::unique_ptr<QSignalSpy> modified;
};
