#pragma once
// The sizes, colour range and composition of the profile pictures, apart
// from VTK: what the two picture styles compute around the render itself.

#include "views/profile_show_types.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <utility>

// Font sizes of a picture: title, colour-bar title, labels (contour labels;
// in the new-engine style also colour-bar labels and axes).
struct PictureFonts {
    int title = 0;
    int colourBar = 0;
    int labels = 0;
};

// Plain style, by the width actually rendered: 50, 40, 30 at 4096 pixels
// (font scale not applied), else scaled by width / 4096 and the font scale.
PictureFonts plainPictureFonts(int renderedWidth, double fontScale);
// New-engine style, by the requested width: 42, 28, 24 at 4096 pixels.
PictureFonts newEnginePictureFonts(int width, double fontScale);

// The picture height that keeps the grid's proportions, at least 1 pixel.
int profilePictureHeight(int width, int rows, int columns);

// The size scaled down, proportions kept, so that neither side exceeds
// `largestSide` (no limit when it is not positive); at least 1 x 1.
QSize fitInside(const QSize& size, int largestSide);

// Screen size of the new-engine axes for a profile `gridHeight` metres high:
// grows with the logarithm of the height; never below 1 (low profiles and a
// font scale of 0 would make it zero, negative or infinite).
double newEngineAxesSize(double gridHeight, double fontScale);

// The colour range of a picture of `pictureType` while the screen shows
// `screenType`: the palette's range where the palette was set for the
// picture's layer (the screen colours that layer), else the layer's own range.
std::pair<double, double> pictureColourRange(int pictureType, int screenType, double paletteMin, double paletteMax,
                                             const std::array<std::pair<double, double>, kProfileLayerCount>& ranges);
// The layer that colours a picture: vertical gradient for 7-9, Laplacian for
// 13-15, velocity for every other type.
ProfileLayer pictureLayer(int pictureType);

// The smallest rectangle holding every pixel whose red, green or blue differs
// from the background's (both rounded up to hundredths); empty when none does.
QRect contentBounds(const QImage& image, const QColor& background);

// Plain style: the render below a band of 5 x titleSize pixels in the
// background colour, with the title in bold Times at (100, band height).
QImage withTitleBand(const QImage& render, const QColor& background, int titleSize, const QString& title);

// New-engine style: the content of the render, scaled to fit the render's
// size less 120 pixels, framed by 60 pixels of background, with the title in
// bold Helvetica above it. A null image when the render shows nothing.
QImage framedPicture(const QImage& render, const QColor& background, int titleSize, const QString& title);
