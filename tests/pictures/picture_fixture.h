#pragma once
// A small profile in a profile view for the picture tests: a grid of 10 m
// cells, velocities given per cell, a two-stop palette from blue to red over
// the velocity range, every layer built as an inversion run builds them.

#include "views_profile/profile_fixture.h"
#include "views_profile/render_fixture.h"

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

inline bool haveDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

struct PictureProfile {
    TomoDocument doc;
    vtkViewer view;
    unsigned rows, cols;

    PictureProfile(unsigned rows, unsigned cols, const std::function<double(unsigned r, unsigned c)>& velocity,
                   double cellSide = 10.0)
        : rows(rows), cols(cols)
    {
        std::vector<double> slowness;
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < cols; ++c)
                slowness.push_back(1.0 / velocity(r, c));
        doc.grid.reset(handMadeGrid(
            rows, cols, 2, cellSide,
            [cellSide](unsigned line, unsigned k) { return NodeXZ{cellSide * k, cellSide * line}; }, slowness,
            std::vector<double>(slowness.size(), 0.05), std::vector<bool>(slowness.size(), true)));
        doc.has_tomographic_info = true;
        doc.RMSE_tomography = 2.5;
        view.setTomoDocument(&doc);
        view.buildVelocityLayer();
        view.buildVerticalGradientLayer();
        view.buildLaplacianLayer();
        view.buildNormalizedVerticalGradientLayer();
        view.buildInformationDensityLayer();
        ColorPalette palette;
        palette.name = "Blue to red";
        palette.color_gradient = {{0.0, 0.0, 1.0, 0.0}, {1.0, 0.0, 0.0, 1.0}};
        view.setPalette(palette);
        setPaletteRange(ProfileLayer::Velocity);
    }

    // What the view commands do: the palette over the range of the layer shown.
    void setPaletteRange(ProfileLayer layer)
    {
        ColorPalette palette = view.palette;
        palette.min_db = view.layerRange(layer).first;
        palette.max_db = view.layerRange(layer).second;
        view.setPalette(palette);
    }

    [[nodiscard]] bool show(int width = 600, int height = 400) { return showExposed(view, width, height); }
};

// 6 rows x 12 columns: 500 m/s in the left half, 1500 m/s in the right half.
inline double twoZones(unsigned, unsigned c)
{
    return c < 6 ? 500.0 : 1500.0;
}

inline bool nearColour(const QColor& colour, int red, int green, int blue, int tolerance = 40)
{
    return std::abs(colour.red() - red) <= tolerance && std::abs(colour.green() - green) <= tolerance &&
           std::abs(colour.blue() - blue) <= tolerance;
}

// Pixels near a colour, and the mean column of those pixels.
struct ColourCount {
    long pixels = 0;
    double meanX = 0.0;
};

inline ColourCount countColour(const QImage& image, int red, int green, int blue, int tolerance = 40)
{
    ColourCount count;
    double sumX = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (nearColour(image.pixelColor(x, y), red, green, blue, tolerance)) {
                ++count.pixels;
                sumX += x;
            }
    count.meanX = count.pixels ? sumX / count.pixels : 0.0;
    return count;
}
