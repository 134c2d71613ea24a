// Wiggles with variable-area lobes of the shown shot.

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/tomodocument.h"
#include "traces/drawtraces.h"
#include "traces/pixel_math.h"
#include "traces/serial_raster.h"
#include "traces/wiggle_drawing.h"
#include "traces/wiggle_shapes.h"

using PixelMath::toPixel;

namespace {

// Per-trace amplitude reference: the mean is removed from every sample, and norm is how far the
// largest sample rises above that mean. The lowest() default stays when the trace is empty, so
// such a trace fails the norm > 0 test the callers make and gets only its centre line.
struct TraceScale {
    double mean = 0.0;
    double norm = std::numeric_limits<double>::lowest();
};

// Sums and takes the maximum in one pass. For samples {1, 2, 6} the mean is 3 and norm is 3, while
// a flat trace such as {4, 4} gives norm 0. NaN or infinite samples leave norm NaN or infinite,
// which callers also treat as a dead channel.
TraceScale scaleOf(const std::vector<double>& s)
{
    TraceScale scale;
    if (s.empty())
        return scale;
    double sum = 0.0;
    double maximum = std::numeric_limits<double>::lowest();
    for (double v : s) {
        sum += v;
        maximum = std::max(maximum, v);
    }
    scale.mean = sum / double(s.size());
    scale.norm = maximum - scale.mean;
    return scale;
}

// One lobe of the variable-area fill, open or closed.
struct Lobe {
    // Outline built so far; start is its first point, appended again at the end to close the
    // outline.
    QPolygon points;
    QPoint start;
    // Marks a lobe that has begun and is not yet closed; the tracing loops test it to choose
    // between extending a lobe and starting one.
    bool open = false;

    // Starts a new lobe at p and throws away the previous outline, so one Lobe object serves every
    // lobe of one sign along a trace.
    void begin(const QPoint& p)
    {
        points.clear();
        points << p;
        start = p;
        open = true;
    }
};

// Drops points that change nothing in the drawn path: repeats of the point
// before and points inside a straight run. Whole-pixel wiggles with more
// samples than pixel rows repeat most of their points.
void dropRedundantPoints(QPolygon& points)
{
    // Compacts in place: d[0, kept) is the output and kept never runs ahead of i, so reading d[i]
    // is not disturbed by the writes.
    QPoint* d = points.data();
    const qsizetype n = points.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPoint p = d[i];
        if (kept > 0 && d[kept - 1] == p)
            continue;
        if (kept >= 2) {
            const QPoint a = d[kept - 2];
            const QPoint b = d[kept - 1];
            // cross is zero when a, b and p are collinear, and dot is positive when a-to-b and
            // b-to-p point the same way. The 64-bit products keep large coordinates from
            // overflowing int.
            const qint64 cross = qint64(b.x() - a.x()) * (p.y() - b.y()) - qint64(b.y() - a.y()) * (p.x() - b.x());
            const qint64 dot = qint64(b.x() - a.x()) * (p.x() - b.x()) + qint64(b.y() - a.y()) * (p.y() - b.y());
            // Example: (0,0), (0,1), (0,2) keep only (0,0) and (0,2); but (0,0), (0,2), (0,1) keep
            // all three, since the path turns back and dot is negative.
            if (cross == 0 && dot > 0) {
                d[kept - 1] = p;  // b lies on the way from a to p
                continue;
            }
        }
        d[kept++] = p;
    }
    points.resize(kept);
}

void fillLobe(WiggleShapes& out, QPolygon& lobe, const QColor& color)
{
    // Thins the caller's polygon itself, before its bounds are measured.
    dropRedundantPoints(lobe);
    // A lobe within one pixel row or column covers nothing.
    const QRect bounds = lobe.boundingRect();
    // QRect bounds are inclusive, so points all in one pixel column or row give a width or height
    // of 1 and are not filled.
    if (bounds.width() <= 1 || bounds.height() <= 1)
        return;
    out.lobe(lobe, color);
}

// Whole-pixel points of a wiggle around centre c; raw keeps the unclipped values.
void wigglePoints(const std::vector<double>& s, const TraceScale& scale, double zoom, bool clip, double c,
                  double pixelsPerUnit, double rowHeight, QPolygon& points, std::vector<double>& raw)
{
    const std::size_t n = s.size();
    points.resize(int(n));
    raw.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        // raw keeps the value before clipping, so the lobe tracing tests the true sign even where
        // the drawn point is held at the column edge.
        double v = (s[k] - scale.mean) * zoom;
        raw[k] = v;
        // Values whose size reaches norm are held at plus or minus norm, half a column from c, so
        // a zoomed wiggle does not run into the neighbouring traces.
        if (clip && !(scale.norm > std::fabs(v)))
            v = std::copysign(scale.norm, v);
        // norm maps to half a column: with column width 20 and norm 3, pixelsPerUnit is 10/3, so a
        // centred value of 3 lands at c + 10. y is the sample index times rowHeight.
        points[int(k)] = QPoint(toPixel(v * pixelsPerUnit + c), toPixel(double(k) * rowHeight));
    }
}

// Crossing of the segment a-b (extended) with the vertical line x = c.
QPoint crossing(const QPoint& a, const QPoint& b, double c)
{
    // Linear interpolation of y at x = c. Callers pass only segments whose ends differ in x, since
    // a vertical segment would divide by zero. Example: a (8, 0), b (12, 4) and c 10 give (10, 2).
    const double yc = a.y() + (c - a.x()) * double(b.y() - a.y()) / double(b.x() - a.x());
    return QPoint(toPixel(c), toPixel(yc));
}

void centreLine(WiggleShapes& out, const QColor& color, double c, double height)
{
    out.centre(toPixel(c), toPixel(height), color);
}

bool isNoPick(double pick)
{
    // Any pick time at or below -1 counts as no pick and gives the trace its warning colours.
    return pick <= -1.0;
}

}  // namespace

void drawTraces::prepareIntensityImage(const TraceSet& traceSet)
{
    if (traceSet.traceSet.empty())
        return;
    // A background built for another plot size (an export drawn with the
    // view) would be misplaced: build it again.
    if (intensityImage && intensityImage->size() != QSize(toPixel(plotWidth), toPixel(plotHeight))) {
        delete intensityImage;
        intensityImage = nullptr;
    }
    // Built once and reused on later calls; a change of zoom alone leaves the existing image,
    // since only its absence or its size is tested.
    if (!intensityImage) {
        intensityImage = new QImage(toPixel(plotWidth), toPixel(plotHeight), QImage::Format_ARGB32);
        // The grid is interpolated to the image's pixel size before it is coloured.
        const IntensityGrid grid = buildIntensityGrid(traceSet, zoom);
        colorIntensityImage(*intensityImage,
                            interpolateIntensity(grid, intensityImage->width(), intensityImage->height()));
    }
}

namespace {

void pWaveShapes(WiggleShapes& out, const TraceSet& traceSet, const std::vector<double>& picks,
                 const WiggleStyle& style, std::size_t first, std::size_t last)
{
    const QColor& text = style.text;
    const bool showFiltered = style.showFiltered, darkMode = style.darkMode, fillWiggle = style.fillWiggle;
    const std::size_t traceCount = traceSet.traceSet.size();
    if (traceCount == 0)
        return;
    QColor centreColor = text;
    centreColor.setAlpha(210);
    // Column width comes from the whole set, not the run, so each run places its traces exactly
    // where a single pass would.
    const double columnWidth = style.plotWidth / double(traceCount);
    QPolygon points;
    std::vector<double> raw;

    // Draws traces first to last - 1 of the shared set. A run stops entirely, not just skips, at
    // the first trace without a pick slot or, when filtered traces are shown, without filtered
    // samples, which matches the count wiggleShapes works out.
    for (std::size_t i = first; i < last && i < traceCount; ++i) {
        if (i >= picks.size())
            return;
        const double pick = picks[i];
        const SeismicTrace& trace = traceSet.traceSet[i];
        const std::vector<double>& s = showFiltered ? trace.filtered : trace.samples;
        if (showFiltered && s.empty())
            return;
        const TraceScale scale = scaleOf(s);
        // Row height comes from the recorded samples even when the filtered ones are drawn.
        const double rowHeight = style.plotHeight / double(trace.samples.size());
        // Centre of column i: c is 30 for i = 1 and column width 20.
        const double c = double(i) * columnWidth + columnWidth / 2;

        // A dead or broken channel has no amplitude scale: centre line only.
        if (s.size() < 2 || !(scale.norm > 0.0) || !std::isfinite(scale.norm)) {
            centreLine(out, centreColor, c, style.plotHeight);
            continue;
        }
        const double pixelsPerUnit = (columnWidth / 2) / scale.norm;
        wigglePoints(s, scale, style.zoom, style.cutWaveForm, c, pixelsPerUnit, rowHeight, points, raw);

        // A trace with no pick is filled pink whatever the sign. Otherwise negative lobes get
        // muted tones, and positive ones get the text colour in light mode.
        auto lobeColor = [&](bool positive) {
            if (isNoPick(pick))
                return QColor(220, 160, 160, 190);
            if (!positive)
                return darkMode ? (showFiltered ? QColor(210, 205, 160, 95) : QColor(110, 105, 105, 90))
                                : QColor(150, 110, 60, 95);
            if (darkMode)
                return showFiltered ? QColor(100, 80, 45, 95) : QColor(195, 180, 180, 120);
            return text;
        };

        Lobe positiveLobe, negativeLobe;
        const int n = points.size();
        // Each segment a-b is sorted by the sign of raw at b, with zero counting as negative. When
        // the sign flips, the lobe of the other sign is closed back along the centre line: first
        // the crossing of a-b with x = c, then its start point. The lobe of b's sign then grows by
        // a or, if it was closed, starts at that crossing, or at a itself for a vertical segment,
        // where no crossing can be computed.
        for (int k = 0; k + 1 < n; ++k) {
            const QPoint& a = points[k];
            const QPoint& b = points[k + 1];
            const bool positive = raw[std::size_t(k) + 1] > 0;
            const bool vertical = a.x() == b.x();
            Lobe& closing = positive ? negativeLobe : positiveLobe;
            Lobe& growing = positive ? positiveLobe : negativeLobe;
            if (closing.open) {
                if (!vertical)
                    closing.points << crossing(a, b, c);
                closing.points << closing.start;
                if (fillWiggle)
                    fillLobe(out, closing.points, lobeColor(!positive));
                closing.open = false;
            }
            if (growing.open)
                growing.points << a;
            else
                growing.begin(vertical ? a : crossing(a, b, c));
        }
        // At the trace's end only an open positive lobe is closed, down to the centre line at the
        // last row and back to its start. n > 1 holds here, because traces with fewer than two
        // samples went to the centre line above.
        if (positiveLobe.open && n > 1) {
            const QPoint end = points[n - 1];
            positiveLobe.points << end << QPoint(toPixel(c), end.y()) << positiveLobe.start;
            if (fillWiggle)
                fillLobe(out, positiveLobe.points, isNoPick(pick) ? QColor(220, 160, 160, 190) : text);
        }

        QColor wiggleColor;
        // The rejected-pick test comes first, so it decides the colour even if the same value also
        // passes isNoPick.
        if (pick == kRejectedPick)
            wiggleColor = QColor(255, 105, 30);
        else if (isNoPick(pick))
            wiggleColor = QColor(255, 0, 0, 128);
        else if (!showFiltered)
            wiggleColor = text;
        else
            wiggleColor = darkMode ? QColor(225, 235, 220) : QColor(45, 85, 35);
        dropRedundantPoints(points);  // the lobes are made: points serve the line only
        out.line(points, wiggleColor);

        centreLine(out, centreColor, c, style.plotHeight);
    }
}

void sWaveShapes(WiggleShapes& out, const TraceSet& traceSet, const std::vector<double>& picks,
                 const WiggleStyle& style, std::size_t first, std::size_t last)
{
    const bool fillWiggle = style.fillWiggle;
    const std::size_t traceCount = traceSet.traceSet.size();
    if (traceCount == 0)
        return;
    const double columnWidth = style.plotWidth / double(traceCount);
    QPolygon points;
    std::vector<double> raw;

    for (std::size_t i = first; i < last && i < traceCount; ++i) {
        if (i >= picks.size())
            return;
        const double pick = picks[i];
        const SeismicTrace& trace = traceSet.traceSet[i];
        const double c = double(i) * columnWidth + columnWidth / 2;
        // Both components are drawn around the same centre c, one over the other, each scaled by
        // its own norm and row height; a dead component gets only a black centre line.
        for (const std::vector<double>* component : {&trace.samplesSX, &trace.samplesDX}) {
            const std::vector<double>& s = *component;
            const TraceScale scale = scaleOf(s);
                if (s.size() < 2 || !(scale.norm > 0.0) || !std::isfinite(scale.norm)) {
                centreLine(out, Qt::black, c, style.plotHeight);
                continue;
            }
            const double rowHeight = style.plotHeight / double(s.size());
            const double pixelsPerUnit = (columnWidth / 2) / scale.norm;
            wigglePoints(s, scale, style.zoom, style.cutWaveForm, c, pixelsPerUnit, rowHeight, points, raw);

            Lobe lobe;
            const int n = points.size();
            for (int k = 0; k + 1 < n; ++k) {
                const QPoint& a = points[k];
                const QPoint& b = points[k + 1];
                const bool vertical = a.x() == b.x();
                // Only lobes where raw is positive are filled. A zero or negative sample closes
                // the open lobe through the crossing with x = c, unless the segment is vertical.
                if (raw[std::size_t(k) + 1] > 0) {
                    if (lobe.open)
                        lobe.points << a;
                    else
                        lobe.begin(vertical ? a : crossing(a, b, c));
                } else if (lobe.open) {
                    if (!vertical)
                        lobe.points << crossing(a, b, c);
                    lobe.points << lobe.start;
                    if (fillWiggle)
                        fillLobe(out, lobe.points,
                                 isNoPick(pick) ? QColor(200, 180, 180, 200) : QColor(Qt::lightGray));
                    lobe.open = false;
                }
            }
            if (lobe.open) {
                // n is at least 2 here, since shorter components continued above.
                const QPoint end = points[n - 1];
                lobe.points << end << QPoint(toPixel(c), end.y()) << lobe.start;
                if (fillWiggle)
                    fillLobe(out, lobe.points, QColor(Qt::lightGray));
            }
            dropRedundantPoints(points);
            out.line(points, QColor(79, 106, 25));
            centreLine(out, Qt::black, c, style.plotHeight);
        }
    }
}

}  // namespace

void wiggleShapes(WiggleShapes& out, const TraceSet& traceSet, const std::vector<double>& picks,
                  const WiggleStyle& style)
{
    // The traces drawn: up to the first without a pick slot (or, shown
    // filtered, without filtered samples).
    std::size_t shown = 0;
    // Example: with 10 traces and 6 pick slots, 6 traces are shown.
    while (shown < traceSet.traceSet.size() && shown < picks.size() &&
           !(style.waveType == 3 && style.showFiltered && traceSet.traceSet[shown].filtered.empty()))
        ++shown;
    // Traces in runs, each run's shapes made on a thread of its own and
    // kept in trace order.
    const int runs = int(std::min<std::size_t>(32, (shown + 7) / 8));
    // One run per 8 traces, at most 32, so 100 traces give 13 runs. With no traces there are no
    // runs and nothing is appended. Each run writes only its own slot of made, so the workers
    // share no output.
    std::vector<WiggleShapes> made(std::size_t(std::max(runs, 0)));
    runOnPoolWorkers(runs, [&](int r) {
        // Run r covers shown*r/runs up to, not including, shown*(r+1)/runs. With 100 traces and 13
        // runs, run 0 takes traces 0 to 6 and run 1 takes 7 to 14; the bounds meet, so every trace
        // falls in exactly one run.
        const std::size_t first = shown * std::size_t(r) / std::size_t(runs);
        const std::size_t last = shown * std::size_t(r + 1) / std::size_t(runs);
        // waveType 3 goes to pWaveShapes and 2 to sWaveShapes; any other value leaves the runs
        // empty.
        if (style.waveType == 3)
            pWaveShapes(made[std::size_t(r)], traceSet, picks, style, first, last);
        else if (style.waveType == 2)
            sWaveShapes(made[std::size_t(r)], traceSet, picks, style, first, last);
    });
    // Appended in run order, so the shapes keep trace order whatever order the workers finished
    // in.
    for (WiggleShapes& run : made)
        out.append(std::move(run));
}


void paintWiggleLayer(QImage& layer, const WiggleShapes& shapes, const QImage* background)
{
    paintInBands(layer, [&](QPainter& painter, int top, int bottom) {
        // The painter is set up again for each band: the background is drawn whole at the origin,
        // and the shapes are given the band's top and bottom rows.
        painter.setRenderHint(QPainter::Antialiasing);
        if (background)
            painter.drawImage(0, 0, *background);
        shapes.paint(painter, top, bottom);
    });
}

TraceSet wiggleSamplesOf(const TraceSet& traceSet, const WiggleStyle& style)
{
    TraceSet samples;
    const std::size_t count = traceSet.traceSet.size();
    // Presized so each worker writes only to its own existing elements and the vector never
    // reallocates while they run.
    samples.traceSet.resize(count);
    // Runs of traces copied at once: a big shot's samples took the window's
    // thread a twentieth of a second to copy alone.
    const int runs = int(std::min<std::size_t>(16, (count + 15) / 16));
    // Up to 16 runs of about 16 traces each: 100 traces give 7 runs.
    runOnPoolWorkers(runs, [&](int r) {
        const std::size_t first = count * std::size_t(r) / std::size_t(runs);
        const std::size_t last = count * std::size_t(r + 1) / std::size_t(runs);
        for (std::size_t i = first; i < last; ++i) {
            const SeismicTrace& trace = traceSet.traceSet[i];
            SeismicTrace& copy = samples.traceSet[i];
            // Only the vectors the style draws are copied; every other field of the copy keeps its
            // default.
            copy.waveType = trace.waveType;
            if (style.waveType == 3) {
                copy.samples = trace.samples;  // their count sets the row height of the filtered ones too
                if (style.showFiltered)
                    copy.filtered = trace.filtered;
            } else if (style.waveType == 2) {
                copy.samplesSX = trace.samplesSX;
                copy.samplesDX = trace.samplesDX;
            }
        }
    });
    return samples;
}
