/*
 * Computes the profile picture's font sizes, height and fitted size, chooses the colour range it
 * uses, and composes the final QImage around a VTK render. The plain style puts a title band above
 * the render. The new-engine style crops the render to its non-background content using
 * contentBounds, scales the crop, frames it and adds a title. Font sizes scale linearly with the
 * width against a 4096-pixel reference, where fixed sizes apply.
 */
#include "views/profile_picture_layout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The width at which the fixed font sizes apply unscaled and the font scale is ignored.
constexpr int kReferenceWidth = 4096;

int atLeastOne(double size)
{
    // int() truncates, so 0.7 becomes 0, and the floor of 1 keeps every size usable.
    return std::max(1, int(size));
}

// A colour component as the crop compares it: in 0..1, rounded up to
// hundredths (kept in hundredths).
int cropLevel(int component)
{
    // The table is built once, on the first call. For example, component 128 maps to ceil(50.196)
    // = 51.
    static const std::array<int, 256> levels = [] {
        std::array<int, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[std::size_t(c)] = int(std::ceil(c / 255.0 * 100.0));
        return table;
    }();
    // The mask keeps the index within the 256-entry table.
    return levels[std::size_t(component & 0xff)];
}

} // namespace

PictureFonts plainPictureFonts(int renderedWidth, double fontScale)
{
    if (renderedWidth == kReferenceWidth)
        return {50, 40, 30};
    // For example, a width of 2048 with a font scale of 1.5 gives k = 0.5 and fonts of 25, 30 and
    // 22, since 22.5 truncates.
    const double k = double(renderedWidth) / kReferenceWidth;
    return {atLeastOne(50 * k), atLeastOne(fontScale * 40 * k), atLeastOne(fontScale * 30 * k)};
}

PictureFonts newEnginePictureFonts(int width, double fontScale)
{
    if (width == kReferenceWidth)
        return {42, 28, 24};
    const double k = double(width) / kReferenceWidth;
    return {atLeastOne(42 * k), atLeastOne(fontScale * 28 * k), atLeastOne(fontScale * 24 * k)};
}

int profilePictureHeight(int width, int rows, int columns)
{
    if (columns <= 0)
        return 1;
    // For example, width 1000 with 30 rows and 120 columns gives 250. A non-positive column count
    // returns 1 instead of dividing by zero.
    return std::max(1, int(double(width) * rows / columns));
}

QSize fitInside(const QSize& size, int largestSide)
{
    // Clamping to at least 1 first keeps scaled() away from an empty size. For example, 2000 x
    // 1000 with a limit of 500 becomes 500 x 250.
    QSize fitted(std::max(1, size.width()), std::max(1, size.height()));
    if (largestSide > 0 && (fitted.width() > largestSide || fitted.height() > largestSide))
        fitted = fitted.scaled(largestSide, largestSide, Qt::KeepAspectRatio);
    return QSize(std::max(1, fitted.width()), std::max(1, fitted.height()));
}

double newEngineAxesSize(double gridHeight, double fontScale)
{
    // For example, a height of 50 with scale 1 gives ln(10) x 7.5 + 8, about 25.3. A height of 0
    // or less makes the log -inf or NaN, which the check turns into 1.
    const double size = (std::log(gridHeight / 5.0) * 7.5 + 8.0) * fontScale;
    return std::isfinite(size) && size > 1.0 ? size : 1.0;
}

ProfileLayer pictureLayer(int pictureType)
{
    // Types 10 to 12 (normalized gradient) fall through to velocity here.
    if (pictureType >= 7 && pictureType <= 9)
        return ProfileLayer::VerticalGradient;
    if (pictureType >= 13 && pictureType <= 15)
        return ProfileLayer::Laplacian;
    return ProfileLayer::Velocity;
}

std::pair<double, double> pictureColourRange(int pictureType, int screenType, double paletteMin, double paletteMax,
                                             const std::array<std::pair<double, double>, kProfileLayerCount>& ranges)
{
    // The view commands set the palette to the range of the layer they show,
    // so the palette fits the picture only while the screen shows its layer.
    const ProfileLayer layer = pictureLayer(pictureType);
    // Velocity is tested by range because pictureLayer also maps screens such as 16 (ray density)
    // to Velocity, although their palette was set to another layer's range.
    const bool screenShowsLayer =
        layer == ProfileLayer::Velocity ? screenType >= 2 && screenType <= 5 : pictureLayer(screenType) == layer;
    if (screenShowsLayer)
        return {paletteMin, paletteMax};
    return ranges[std::size_t(layer)];
}

QRect contentBounds(const QImage& image, const QColor& background)
{
    const int red = cropLevel(background.red()), green = cropLevel(background.green()),
              blue = cropLevel(background.blue());
    // The bounds start inverted, so the first differing pixel sets all four.
    int left = image.width(), top = image.height(), right = 0, bottom = 0;
    bool found = false;
    // Converting to RGB32 lets each scan line be read as QRgb words whatever the source format.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = line[x];
            if (cropLevel(qRed(pixel)) == red && cropLevel(qGreen(pixel)) == green && cropLevel(qBlue(pixel)) == blue)
                continue;
            found = true;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The two-point QRect is inclusive, so a single differing pixel gives a 1 x 1 rectangle.
    return found ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

QImage withTitleBand(const QImage& render, const QColor& background, int titleSize, const QString& title)
{
    const int band = 5 * titleSize;
    QImage picture(render.width(), render.height() + band, render.format());
    picture.fill(background);
    QPainter painter(&picture);
    painter.drawImage(0, band, render);
    painter.setPen(Qt::black);
    QFont font("Times", titleSize);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    // drawText places the baseline at y, so the title sits on the band's lower edge, just above
    // the render.
    painter.drawText(100, band, title);
    return picture;
}

QImage framedPicture(const QImage& render, const QColor& background, int titleSize, const QString& title)
{
    const QRect content = contentBounds(render, background);
    if (content.isEmpty())
        return QImage();
    // A profile less than 120 pixels high leaves no box to fit into: keep the crop's size.
    QImage crop = render.copy(content);
    // For example, a 1000 x 600 render gives a box of 880 x 480. A 400 x 300 crop is scaled up to
    // 640 x 480, and the framed image is 760 x 600.
    const QSize box(render.width() - 120, render.height() - 120);
    if (!box.isEmpty())
        crop = crop.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);

    QImage framed(crop.width() + 120, crop.height() + 120, render.format());
    framed.fill(background);
    QPainter(&framed).drawImage(60, 60, crop);

    QFont font("Helvetica", titleSize);
    font.setWeight(QFont::Bold);
    // The height is measured with a font that has no bold weight.
    const int titleHeight = QFontMetrics(QFont("Helvetica", titleSize), &framed).height();
    QImage picture(framed.width(), titleHeight + framed.height() + 120, render.format());
    picture.fill(background);
    QPainter painter(&picture);
    painter.drawImage(0, titleHeight + 120, framed);
    painter.setPen(Qt::black);
    painter.setFont(font);
    // The baseline is at half the title height plus 60, inside the band of titleHeight + 120 above
    // the frame.
    painter.drawText(60, int(titleHeight * 0.5 + 60), title);
    return picture;
}
