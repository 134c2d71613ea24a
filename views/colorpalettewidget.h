#pragma once
// STAND-IN for the palette editor widget until the palette views land: shows
// the current palette as a colour bar with its range. Replace with the real editor.

#include "views/palettes.h"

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
