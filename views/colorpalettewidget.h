#pragma once
// STAND-IN for the palette editor widget until the palette editor lands:
// shows the current palette as a horizontal colour bar with its range under
// the profile view. Replace with the real editor.

#include "views/palettes/color_palette.h"

#include <QWidget>

class ColorPaletteWidget : public QWidget {
    Q_OBJECT
public:
    explicit ColorPaletteWidget(const ColorPalette& palette, QWidget* parent = nullptr);

    void setPalette(const ColorPalette& newPalette);
    const ColorPalette& currentPalette() const { return palette; }
    // Refreshes the range labels (the stand-in has no sliders).
    void updateSliderRanges();

signals:
    void paletteChanged(const ColorPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorPalette palette;
};
