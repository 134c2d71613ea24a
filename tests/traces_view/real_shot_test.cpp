// Shot 101 of the field survey drawn by the trace view.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "view_test_support.h"

using namespace viewtest;

TEST(RealShot, Shot101ShowsWigglesPicksAndBackground)
{
    app();
    const std::string path = std::string(MORVELIAN_TEST_DATA) + "/field-seg2/101.dat";
    if (!QFileInfo::exists(QString::fromStdString(path)))
        FAIL() << "field data missing";
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFile(path), 0);
    doc.buildShotsFromHeaders();
    ASSERT_FALSE(doc.ttArray.empty());
    // The shot names its trace set by index, so the set is looked up through traceSetID.
    const TraceSet& set = doc.traceSets[std::size_t(doc.ttArray[0].traceSetID)];
    ASSERT_GT(set.traceSet.size(), 1u);
    doc.ttArray[0].ttMisurati.assign(set.traceSet.size(), 0.0);
    // Trace 0 is picked a quarter of the way down its record: its delay plus a quarter of its
    // sample count times the sample interval.
    doc.ttArray[0].ttMisurati[0] = set.traceSet[0].delay + 0.25 * set.traceSet[0].samples.size() * set.traceSet[0].sampleInterval;

    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    EXPECT_EQ(view.waveType, 3);
    int added = 0;
    QObject::connect(&view, &drawTraces::pick_added, [&] { ++added; });
    // Painting is expected to emit pick_added exactly once.
    const QImage image = paintView(view, 1600, 1000);
    EXPECT_EQ(added, 1);
    // The top-left pixel lies outside the plot and stays white.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));

    int dark = 0;
    // Every second pixel is sampled; a lightness below 100 counts as wiggle ink.
    for (int y = 0; y < 1000; y += 2)
        for (int x = 0; x < 1600; x += 2)
            dark += plotPixel(view, image, x, y).lightness() < 100;
    EXPECT_GT(dark, 2000);
    // The pick bar of trace 0 a quarter down the record.
    const double column = 1600.0 / set.traceSet.size();
    // The pick is looked for a quarter column right of trace 0's centre and a quarter of the way
    // down the 1000 px, within 2 px.
    EXPECT_TRUE(anyNear(view, image, int(column / 2 + column / 4), 250, 2, isRed));

    view.showIntensity = true;
    const QImage coloured = paintView(view, 1600, 1000);
    int red = 0, blue = 0;
    // With the background on, every fourth pixel is sampled and counted as red or blue only when
    // one channel leads the other by more than 60.
    for (int y = 0; y < 1000; y += 4)
        for (int x = 0; x < 1600; x += 4) {
            const QColor c = plotPixel(view, coloured, x, y);
            red += c.red() > c.blue() + 60;
            blue += c.blue() > c.red() + 60;
        }
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
}
