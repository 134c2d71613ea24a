// The travel-time chart: its labels read back from a PDF page by pdftotext,
// and its curves found at the pixels the painter's scales give.
#include "document/tomodocument.h"
#include "export/traveltimeplotpainter.h"
#include "traces/shot_colors.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One spread of `receivers` receivers `spacing` metres apart from 0, and one
// shot per pick list.
TomoDocument survey(int receivers, double spacing, const std::vector<std::vector<double>>& picksMs)
{
    TomoDocument doc;
    GeophoneString spread;
    for (int j = 0; j < receivers; ++j)
        spread.push_back({j * spacing, 100.0});
    doc.goephonesStringSet.push_back(spread);
    for (const std::vector<double>& picks : picksMs) {
        TravelTimeRecord shot;
        shot.indexStesa = 0;
        for (double ms : picks) {
            shot.ttMisurati.push_back(ms / 1000.0);
            shot.ttCalcolati.push_back(ms > 0.0 ? (ms + 1.1) / 1000.0 : 0.004);
        }
        doc.ttArray.push_back(shot);
    }
    return doc;
}

// Picks rising linearly along the spread to `largestMs` at its far end.
std::vector<double> risingPicks(int receivers, double largestMs)
{
    std::vector<double> picks;
    for (int j = 0; j < receivers; ++j)
        picks.push_back(largestMs * (0.2 + 0.8 * j / double(receivers - 1)));
    return picks;
}

QSet<QString> pdfWords(TomoDocument& doc, const QString& name)
{
    const QString path = QString(MORVELIAN_TEST_TMP) + "/" + name + ".pdf";
    QDir().mkpath(MORVELIAN_TEST_TMP);
    {
        QPdfWriter writer(path);
        writer.setResolution(150);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        TravelTimePlotPainter chart;
        chart.setDocument(&doc);
        chart.showComputed = true;
        chart.draw(painter, writer.width(), writer.height());
    }
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-raw", path, "-"});
    if (!pdftotext.waitForFinished(10000) || pdftotext.exitCode() != 0)
        return {};
    QSet<QString> words;
    for (const QString& word : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QRegularExpression("\\s+")))
        if (!word.isEmpty())
            words.insert(word);
    return words;
}

TEST(TravelTimeChart, LabelsOnAPdfPage)
{
    if (QProcess::execute("pdftotext", {"-v"}) < 0)
        GTEST_SKIP() << "pdftotext is not installed";
    // Receivers 0 to 235 m: round ticks every 10 m, the step whose labels
    // fit on the page; times at steps of 1 and 20 ms up to the plot's top.
    struct Case {
        double largestMs;
        double timeStep, lastTime;
    } cases[] = {{30.0, 1.0, 33.0}, {600.0, 20.0, 660.0}};
    for (const Case& c : cases) {
        TomoDocument doc = survey(48, 5.0, {risingPicks(48, c.largestMs)});
        const QSet<QString> words = pdfWords(doc, QString("chart_%1ms").arg(c.largestMs));
        ASSERT_FALSE(words.isEmpty()) << "pdftotext read nothing";
        QSet<QString> expected = {"(m)", "(ms)"};
        for (int metres = 0; metres <= 230; metres += 10)
            expected.insert(QString::number(metres));
        for (double ms = 0.0; ms <= c.lastTime; ms += c.timeStep)
            expected.insert(QString::number(ms));
        const QSet<QString> missing = QSet<QString>(expected).subtract(words);
        const QSet<QString> extra = QSet<QString>(words).subtract(expected);
        EXPECT_TRUE(missing.isEmpty()) << c.largestMs << " ms, missing: "
                                       << QStringList(missing.begin(), missing.end()).join(' ').toStdString();
        EXPECT_TRUE(extra.isEmpty()) << c.largestMs << " ms, beyond the round ticks: "
                                     << QStringList(extra.begin(), extra.end()).join(' ').toStdString();
    }
}

// Where the painter put a receiver's time on a device of width x height.
struct ChartPixels {
    const TravelTimePlotPainter& chart;
    double width, height;
    QPoint at(double x, double seconds) const
    {
        const double left = (width - chart.plotWidth) / 2.0, top = (height - chart.plotHeight) / 2.0;
        return QPoint(int(left) + int((x - chart.xMin + chart.distancePad) * chart.distanceScale),
                      int(top) + int(int(chart.plotHeight) - seconds * chart.timeScale));
    }
};

struct DrawnChart {
    QImage image;
    TravelTimePlotPainter chart;
};

DrawnChart drawChart(TomoDocument& doc, bool twoColors, bool showComputed = true)
{
    DrawnChart drawn;
    drawn.image = QImage(1200, 1000, QImage::Format_RGB32);
    drawn.chart.setDocument(&doc);
    drawn.chart.twoColors = twoColors;
    drawn.chart.showComputed = showComputed;
    QPainter painter(&drawn.image);
    drawn.chart.draw(painter, 1200, 1000);
    return drawn;
}

// Whether the colour is within two levels somewhere in the 3 x 3 block.
bool colourAround(const QImage& image, QPoint p, const QColor& colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(p + QPoint(dx, dy));
            if (std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2 &&
                std::abs(c.blue() - colour.blue()) <= 2)
                return true;
        }
    return false;
}

// The share of the points of a shot drawn in the colour (the watermark's
// strokes erase a few of them).
double shareInColour(const DrawnChart& drawn, const TomoDocument& doc, std::size_t shot, bool computed,
                     const QColor& colour)
{
    const ChartPixels pixels{drawn.chart, 1200, 1000};
    const TravelTimeRecord& record = doc.ttArray[shot];
    const std::vector<double>& times = computed ? record.ttCalcolati : record.ttMisurati;
    int hits = 0;
    for (std::size_t j = 0; j < times.size(); ++j)
        hits += colourAround(drawn.image, pixels.at(doc.goephonesStringSet[0][j].x, times[j]), colour);
    return double(hits) / double(times.size());
}

TEST(TravelTimeChart, ColoursOfPicksAndComputedTimes)
{
    std::vector<std::vector<double>> shots;
    // Computed times 1.1 ms above the picks, shots 2.2 ms apart: no point hides another.
    for (int s = 0; s < 17; ++s) {
        std::vector<double> picks = risingPicks(24, 40.0);
        for (double& t : picks)
            t += s * 2.2;
        shots.push_back(picks);
    }
    TomoDocument doc = survey(24, 5.0, shots);
    const DrawnChart two = drawChart(doc, true);
    for (std::size_t s = 0; s < doc.ttArray.size(); s += 4) {
        EXPECT_GT(shareInColour(two, doc, s, false, Qt::black), 0.5) << s;
        EXPECT_GT(shareInColour(two, doc, s, true, Qt::red), 0.5) << s;
        EXPECT_EQ(shareInColour(two, doc, s, false, shotColor(unsigned(s))), 0.0) << s;
    }
    // Shot colours by index modulo 16: shot 16 takes shot 0's.
    const DrawnChart coloured = drawChart(doc, false, false);
    EXPECT_EQ(shotColor(16), shotColor(0));
    EXPECT_GT(shareInColour(coloured, doc, 16, false, shotColor(0)), 0.5);
    EXPECT_GT(shareInColour(coloured, doc, 5, false, QColor(0xff, 0x70, 0x50)), 0.5);
    EXPECT_EQ(shareInColour(coloured, doc, 16, false, Qt::black), 0.0);
}

TEST(TravelTimeChart, MissingPicksBreakTheLineAndTheLargestLiesNearTheTop)
{
    TomoDocument doc = survey(8, 10.0, {{10.0, 12.0, -2.0, 16.0, 18.0, -99.0, 22.0, 30.0}});
    const DrawnChart drawn = drawChart(doc, false, false);
    const ChartPixels pixels{drawn.chart, 1200, 1000};
    const QColor colour = shotColor(0);
    // The share of 21 points along the straight line between two receivers in
    // the shot's colour (the watermark's strokes erase some of a line).
    auto along = [&](int a, int b, double ta, double tb) {
        const QPoint from = pixels.at(a * 10.0, ta / 1000.0), to = pixels.at(b * 10.0, tb / 1000.0);
        int hits = 0;
        for (int k = 0; k <= 20; ++k)
            hits += colourAround(drawn.image, from + (to - from) * (k / 20.0), colour);
        return hits / 21.0;
    };
    // The neighbours of the failed picks are drawn; no line joins across them.
    for (int j : {1, 3, 4, 6})
        EXPECT_TRUE(colourAround(drawn.image, pixels.at(j * 10.0, doc.ttArray[0].ttMisurati[j]), colour)) << j;
    EXPECT_LT(along(1, 3, 12.0, 16.0), 0.15);  // only the end points
    EXPECT_LT(along(4, 6, 18.0, 22.0), 0.15);
    EXPECT_GT(along(3, 4, 16.0, 18.0), 0.5);
    EXPECT_GT(along(0, 1, 10.0, 12.0), 0.5);
    // The largest pick at 1 / 1.1 of the plot's height.
    const double top = (1000 - drawn.chart.plotHeight) / 2.0;
    const QPoint largest = pixels.at(70.0, 0.030);
    EXPECT_NEAR(largest.y(), top + drawn.chart.plotHeight * (1.0 - 1.0 / 1.1), 2.0);
    EXPECT_TRUE(colourAround(drawn.image, largest, colour));
}

// Dark pixels left of the time axis, over the plot's height (the time labels).
int darkPixelsLeftOfTheAxis(const DrawnChart& drawn)
{
    const double left = (1200 - drawn.chart.plotWidth) / 2.0, top = (1000 - drawn.chart.plotHeight) / 2.0;
    int dark = 0;
    for (int y = int(top) + 5; y < int(top + drawn.chart.plotHeight) - 5; ++y)
        for (int x = int(left) - 40; x < int(left) - 6; ++x)
            dark += drawn.image.pixelColor(x, y).lightness() < 100;
    return dark;
}

TEST(TravelTimeChart, NoPicksNoCurvesNoTimeLabels)
{
    TomoDocument empty = survey(10, 5.0, {std::vector<double>(10, 0.0), std::vector<double>(10, 0.0)});
    const DrawnChart drawn = drawChart(empty, false);
    EXPECT_EQ(drawn.chart.maxTime, 0.0);
    EXPECT_EQ(darkPixelsLeftOfTheAxis(drawn), 0);
    int coloured = 0;
    for (int y = 0; y < drawn.image.height(); ++y)
        for (int x = 0; x < drawn.image.width(); ++x)
            coloured += drawn.image.pixelColor(x, y).hsvSaturation() > 80;
    EXPECT_EQ(coloured, 0);

    TomoDocument picked = survey(10, 5.0, {risingPicks(10, 25.0)});
    EXPECT_GT(darkPixelsLeftOfTheAxis(drawChart(picked, false)), 50);
}

TEST(TravelTimeChart, ReceiversAtOnePlaceDrawWithoutHanging)
{
    TomoDocument doc;
    doc.goephonesStringSet.push_back(GeophoneString(6, Pos2d{12.0, 100.0}));
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.ttMisurati = {0.010, 0.011, 0.012, 0.013, 0.014, 0.015};
    doc.ttArray.push_back(shot);
    // A shot naming no spread and a pick that is no number are left out.
    TravelTimeRecord stray;
    stray.indexStesa = 3;
    stray.ttMisurati = {1.0};
    doc.ttArray.push_back(stray);
    doc.ttArray[0].ttMisurati[2] = std::nan("");
    const DrawnChart drawn = drawChart(doc, false, false);
    EXPECT_LT(drawn.chart.xMin, 12.0);
    EXPECT_GT(drawn.chart.xMax, 12.0);
    EXPECT_TRUE(std::isfinite(drawn.chart.distanceScale));
    EXPECT_DOUBLE_EQ(drawn.chart.maxTime, 0.015);
    const ChartPixels pixels{drawn.chart, 1200, 1000};
    EXPECT_TRUE(colourAround(drawn.image, pixels.at(12.0, 0.015), shotColor(0)));
}

} // namespace
