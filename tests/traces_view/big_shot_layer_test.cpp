// A big shot's wiggle layer is made beside the event loop: the view paints
// at once without it, then paints again by itself, pixel for pixel as the
// view draws the shot at once (pictures, reports).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPixmap>
#include <QThread>

#include "traces/wiggle_layer_worker.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr int kWidth = 1100, kHeight = 800;

// 240 traces of 8000 samples, some without a pick: their lobes and lines
// have colours of their own.
TomoDocument bigShot()
{
    TomoDocument doc = syntheticShot(240, 8000, [](int i, int k) {
        return std::sin(0.011 * k * (1 + i % 5)) * std::exp(-0.0003 * k) + 0.002 * ((5 * k + 11 * i) % 13 - 6);
    });
    for (std::size_t i = 0; i < doc.ttArray[0].ttMisurati.size(); i += 3)
        doc.ttArray[0].ttMisurati[i] = -1.0;
    return doc;
}

void showShot(drawTraces& view, TomoDocument& doc)
{
    view.setDocument(&doc);
    view.setShot(0);
    view.resize(kWidth, kHeight);
}

// Counts the paints of a widget.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

bool turnEventLoopUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(30000);
    // One turn at a time: the layer's end is told apart from the paint
    // that started it.
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return done();
}

int differingPixels(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return -1;
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            differing += x.pixel(col, row) != y.pixel(col, row);
    return differing;
}

}  // namespace

// The big shot as a view of its own draws it at once (the layers of two
// views are not shared), and a view of it shown and painted once.
struct ShownBigShot : ::testing::Test {
    QApplication& application = app();  // before the views
    TomoDocument doc = bigShot();
    drawTraces atOnce;
    QImage expected;
    drawTraces view;
    Paints paints;

    void SetUp() override
    {
        showShot(atOnce, doc);
        expected = paintView(atOnce, kWidth - atOnce.xMargin, kHeight - atOnce.yMargin);
        showShot(view, doc);
        view.installEventFilter(&paints);
        view.show();
        ASSERT_TRUE(turnEventLoopUntil([&] { return paints.count > 0; })) << "the view was never painted";
    }
};

TEST_F(ShownBigShot, MadeBesideTheEventLoopAsDrawnAtOnce)
{
    // Its layer is still being made: nothing turned the event loop since
    // the paint that started it, and the view paints what it has.
    EXPECT_TRUE(view.makingLayer()) << "the paint made the layer on the window's thread";
    const int paintsBefore = paints.count;
    EXPECT_GT(differingPixels(view.grab().toImage(), expected), 1000) << "the first paint already showed the wiggles";

    EXPECT_TRUE(turnEventLoopUntil([&] { return !view.makingLayer() && paints.count > paintsBefore + 1; }))
        << "the view did not paint again once its layer was made";
    EXPECT_EQ(differingPixels(view.grab().toImage(), expected), 0);
    EXPECT_FALSE(view.makingLayer()) << "the layer made was not kept";
}

// The view shows the same shot again (New or Load Project of the same
// survey): its layer, dropped, is made again.
TEST_F(ShownBigShot, MadeAgainForTheSameShotOnceDropped)
{
    ASSERT_TRUE(turnEventLoopUntil([&] { return !view.makingLayer(); })) << "the layer never came";
    ASSERT_EQ(differingPixels(view.grab().toImage(), expected), 0);
    view.setShot(0);  // drops the layer
    view.grab();
    EXPECT_TRUE(turnEventLoopUntil([&] { return !view.makingLayer(); }));
    EXPECT_EQ(differingPixels(view.grab().toImage(), expected), 0) << "the shot's layer was not made again";
}

TEST(BigShotLayer, SmallShotsDrawnAtOnce)
{
    app();
    TomoDocument doc = syntheticShot(96, 2000, [](int i, int k) { return std::sin(0.02 * k + i); });
    drawTraces view;
    showShot(view, doc);
    view.grab();
    EXPECT_FALSE(view.makingLayer());
}

TEST(BigShotLayer, DocumentAndViewMayGoWhileTheLayerIsMade)
{
    app();
    {
        auto doc = std::make_unique<TomoDocument>(bigShot());
        drawTraces view;
        showShot(view, *doc);
        view.grab();
        ASSERT_TRUE(view.makingLayer());
        doc.reset();  // the layer is made of a copy
        view.setDocument(nullptr);
    }
    WiggleLayerWorker::waitForLayers();
    QCoreApplication::processEvents();  // the layer of the view gone is dropped
    SUCCEED();
}
