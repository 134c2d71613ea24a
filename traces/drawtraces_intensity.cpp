// Colour-density background: samples normalised per trace, interpolated to
// pixels by inverse squared distance, coloured red (positive) to blue (negative).

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/records.h"
#include "traces/drawtraces.h"

drawTraces::IntensityGrid drawTraces::buildIntensityGrid(const TraceSet& traceSet, double gain) const
{
    IntensityGrid grid;
    const std::size_t traceCount = traceSet.traceSet.size();
    if (traceCount == 0)
        return grid;
    // The row height comes from the last trace's sample count alone; an empty last trace makes it
    // infinite, and interpolateIntensity then returns zeros.
    grid.columnWidth = plotWidth / double(traceCount);
    grid.rowHeight = plotHeight / double(traceSet.traceSet.back().samples.size());
    grid.values.resize(traceCount);
    for (std::size_t i = 0; i < traceCount; ++i) {
        const std::vector<double>& s = traceSet.traceSet[i].samples;
        double maximum = std::numeric_limits<double>::lowest();
        double largestMagnitude = 0.0;
        for (double v : s) {
            maximum = std::max(maximum, v);
            largestMagnitude = std::max(largestMagnitude, std::fabs(v));
        }
        // A trace without positive samples is scaled by its largest magnitude
        // so its signs stay; a dead trace stays 0 and carries no weight.
        const double scale = maximum > 0.0 ? maximum : largestMagnitude;
        std::vector<double>& values = grid.values[i];
        values.assign(s.size(), 0.0);
        // A NaN or infinite scale also leaves the row at zeros.
        if (!(scale > 0.0) || !std::isfinite(scale))
            continue;
        for (std::size_t k = 0; k < s.size(); ++k) {
            // E.g. samples {-4, 2} with gain 1 give scale 2 and values -2 clamped to -1, and 1;
            // NaN results become 0.
            double v = gain * s[k] / scale;
            if (std::isnan(v))
                v = 0.0;
            else if (std::fabs(v) > 1.0)
                v = v > 0 ? 1.0 : -1.0;
            values[k] = v;
        }
    }
    return grid;
}

std::vector<double> drawTraces::interpolateIntensity(const IntensityGrid& grid, int width, int height, int halfWindow)
{
    if (width <= 0 || height <= 0)
        return {};
    // Laid out as x * height + y, so each x owns a contiguous block.
    std::vector<double> pixels(std::size_t(width) * std::size_t(height), 0.0);
    const int traceCount = int(grid.values.size());
    const double C = grid.columnWidth;
    const double R = grid.rowHeight;
    // All zeros when there are no traces or a cell size is not a positive finite number.
    if (traceCount == 0 || !(C > 0) || !(R > 0) || !std::isfinite(C) || !std::isfinite(R))
        return pixels;

#pragma omp parallel if (std::size_t(width) * std::size_t(height) > 4096)
    for (int x = 0; x < width; ++x) {
        // Only the trace under x and its two neighbours count; e.g. C = 20 and x = 45 give h = 2,
        // so traces 1 to 3. An x past the end clamps to the last trace.
        const int h = int(std::min(double(x) / C, double(traceCount)));
        const int firstTrace = std::max(h - 1, 0);
        const int lastTrace = std::min(h + 1, traceCount - 1);
        double* column = pixels.data() + std::size_t(x) * std::size_t(height);
#pragma omp for schedule(static) nowait
        for (int y = 0; y < height; ++y) {
            // The cap keeps the row index within int when R is tiny.
            const double rows = std::min(double(y) / R, double(std::numeric_limits<int>::max() / 2));
            const int c = int(rows);
            double sum = 0.0;
            double weights = 0.0;
            bool exact = false;
            for (int t = firstTrace; t <= lastTrace && !exact; ++t) {
                const std::vector<double>& values = grid.values[std::size_t(t)];
                // Samples within halfWindow rows, clipped to the trace length, are used; c = 10
                // with halfWindow 15 gives rows 0 to 25.
                const int lastSample = int(std::min<std::size_t>(values.size(), std::size_t(c) + halfWindow + 1)) - 1;
                const double dx = x - (t * C + C / 2);
                for (int j = std::max(c - halfWindow, 0); j <= lastSample; ++j) {
                    const double g = values[std::size_t(j)];
                    // Zero samples add no weight, so dead traces and zero crossings are left out.
                    if (g == 0.0)
                        continue;
                    const double dy = y - j * R;
                    const double d2 = dx * dx + dy * dy;
                    // A pixel exactly on a sample takes its value, which avoids dividing by zero.
                    if (d2 == 0.0) {
                        column[y] = g;
                        exact = true;
                        break;
                    }
                    // Inverse squared distance: a sample 2 pixels away weighs four times one 4
                    // pixels away.
                    const double w = 1.0 / d2;
                    sum += w * g;
                    weights += w;
                }
            }
            if (!exact)
                column[y] = weights != 0.0 ? sum / weights : 0.0;
        }
    }
    return pixels;
}

void drawTraces::colorIntensityImage(QImage& image, const std::vector<double>& pixelValues) const
{
    const int width = image.width();
    const int height = image.height();
    if (pixelValues.size() < std::size_t(width) * std::size_t(height))
        return;
    // Detach now, so no thread writing a pixel ever copies the image.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const bool dark = darkMode;

#pragma omp parallel for schedule(static) if (std::size_t(width) * std::size_t(height) > 4096)
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            const double v = pixelValues[std::size_t(x) * std::size_t(height) + std::size_t(y)];
            // Values are clamped to [-1, 1]; NaN counts as 1, and anything not above -1, including
            // negative infinity, as -1.
            double d = v < 1 ? v : 1.0;
            if (std::isnan(v))
                d = 1.0;
            if (!(d > -1))
                d = -1.0;
            // Positive values go to red and negative to blue at half opacity; e.g. in light mode
            // 0.5 gives (255, 127, 127) and -0.5 gives (127, 127, 255), while dark mode fades to
            // (30, 30, 30) at 0.
            if (dark)
                line[x] = d >= 0 ? qRgba(255 - int((1 - d) * 225), 30, 30, 128)
                                 : qRgba(30, 30, 255 - int((d + 1) * 225), 128);
            else
                line[x] = d >= 0 ? qRgba(255, int((1 - d) * 255), int((1 - d) * 255), 128)
                                 : qRgba(int((d + 1) * 255), int((d + 1) * 255), 255, 128);
        }
    }
}
