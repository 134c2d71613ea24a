// The wiggle layer is painted in bands of rows on several threads at once:
// the picture is the one a single painter makes, pixel for pixel.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QThreadPool>

#include "view_test_support.h"

using namespace viewtest;

namespace {

struct LayerCase {
    const char* name;
    bool fillWiggle;
    bool cutWaveForm;
    double zoom;
    bool showIntensity;
    bool noPicks;
};

// The view of the shot painted at 1600 x 1000, on the threads the pool lends.
QImage painted(TomoDocument& doc, const LayerCase& c)
{
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    view.fillWiggle = c.fillWiggle;
    view.cutWaveForm = c.cutWaveForm;
    view.showIntensity = c.showIntensity;
    view.setZoom(1.0, c.zoom);
    return paintView(view, 1600, 1000);
}

}  // namespace

TEST(BandedLayer, SamePixelsAsOnePainter)
{
    app();
    const std::string path = std::string(MORVELIAN_TEST_DATA) + "/field-seg2/101.dat";
    if (!QFileInfo::exists(QString::fromStdString(path)))
        FAIL() << "field data missing";
    TomoDocument field;
    ASSERT_EQ(field.loadSeismicFile(path), 0);
    field.buildShotsFromHeaders();
    // Many samples per pixel row, wiggles that overlap their neighbours.
    TomoDocument dense = syntheticShot(96, 4000, [](int i, int k) {
        return std::sin(0.013 * k * (1 + i % 7)) * std::exp(-0.0004 * k) + 0.001 * ((7 * k + 13 * i) % 17 - 8);
    });

    const LayerCase cases[] = {
        {"filled", true, true, 1.0, false, false},
        {"lines only", false, true, 1.0, false, false},
        {"uncut zoomed", true, false, 4.0, false, false},
        {"intensity", true, true, 1.0, true, false},
        {"no picks", true, true, 2.0, false, true},
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    ASSERT_GT(threads, 1) << "one thread paints one band: nothing to compare";
    for (TomoDocument* doc : {&field, &dense}) {
        for (const LayerCase& c : cases) {
            doc->ttArray[0].ttMisurati.assign(doc->traceSets[0].traceSet.size(), c.noPicks ? -1.0 : 0.0);
            pool->setMaxThreadCount(threads);
            const QImage banded = painted(*doc, c);
            pool->setMaxThreadCount(1);
            const QImage single = painted(*doc, c);
            pool->setMaxThreadCount(threads);
            ASSERT_EQ(banded.size(), single.size());
            int differing = 0;
            for (int y = 0; y < banded.height(); ++y)
                for (int x = 0; x < banded.width(); ++x)
                    differing += banded.pixel(x, y) != single.pixel(x, y);
            EXPECT_EQ(differing, 0) << c.name << (doc == &field ? " (field shot)" : " (dense shot)");
        }
    }
}
