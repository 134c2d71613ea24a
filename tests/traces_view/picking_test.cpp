// Picking with the mouse: drag sets picks, Shift deletes them, the release
// measures the amplitude, the sampling-window mode stores window lengths.

#include <gtest/gtest.h>

#include <QMouseEvent>

#include <cmath>

#include "traces/drawttime.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

// View 510 x 420: columns of 100 px, 3 px per sample (1 ms) from (55, 60).
QPointF at(double receiverColumnX, double ms)
{
    return QPointF(55 + receiverColumnX, 60 + 3 * ms);
}

void send(drawTraces& view, QEvent::Type type, QPointF position, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, position, button, buttons, modifiers);
    QCoreApplication::sendEvent(&view, &event);
}

struct PickingFixture : ::testing::Test {
    QApplication& application = app();  // before any widget
    TomoDocument doc = syntheticShot(4, 100, [](int i, int k) { return std::sin(0.3 * k + i) * (k > 20 ? 1.0 : 0.01); });
    drawTraces view;
    int edited = 0;
    std::vector<int> moved;

    void SetUp() override
    {
        doc.att_array.push_back(AttenuationRecord(4, nullptr));
        view.setDocument(&doc);
        view.setShot(0);
        view.resize(510, 420);
        QObject::connect(&view, &drawTraces::pick_edited, [this] { ++edited; });
        QObject::connect(&view, &drawTraces::mouse_moved, [this](int i) { moved.push_back(i); });
    }
    std::vector<double>& picks() { return doc.ttArray[0].ttMisurati; }
    std::vector<double>& amplitudes() { return doc.att_array[0].measured_amplitude; }
};

}  // namespace

TEST_F(PickingFixture, DraggingSetsThePickUnderThePointer)
{
    drawTTime preview;
    view.ttPreview = &preview;
    send(view, QEvent::MouseMove, at(150, 20), Qt::LeftButton);
    EXPECT_NEAR(picks()[1], 0.020, 1e-12);
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(moved, std::vector<int>{0});
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(preview.document, &doc);
    // Attenuation processing off: no amplitude while dragging.
    EXPECT_EQ(amplitudes()[1], -2.0);

    // Above the plot area the pick is the record's first time (the delay, 0 here).
    send(view, QEvent::MouseMove, at(250, -5), Qt::LeftButton);
    EXPECT_EQ(picks()[2], 0.0);
}

TEST_F(PickingFixture, TimesOutsideThePlotAreClampedToTheRecord)
{
    // Record of 100 samples 1 ms apart from -10 ms: -0.010 .. 0.089 s.
    doc = syntheticShot(4, 100, [](int i, int k) { return std::sin(0.3 * k + i); }, -0.010);
    doc.att_array.push_back(AttenuationRecord(4, nullptr));
    view.setShot(0);
    struct Case {
        double ms;        // pointer row, in ms below the top of the plot
        double expected;  // s
    } cases[] = {{-40, -0.010}, {-0.5, -0.010}, {0, -0.010}, {30, 0.020}, {99, 0.089}, {100.5, 0.089}, {400, 0.089}};
    for (const Case& c : cases) {
        send(view, QEvent::MouseMove, at(150, c.ms), Qt::LeftButton);
        EXPECT_NEAR(picks()[1], c.expected, 1e-12) << "drag at " << c.ms << " ms";
        send(view, QEvent::MouseButtonRelease, at(250, c.ms), Qt::NoButton);
        EXPECT_NEAR(picks()[2], c.expected, 1e-12) << "release at " << c.ms << " ms";
    }
    // Below the record the amplitude window starts at the last sample.
    EXPECT_GT(amplitudes()[2], 0.0);
}

TEST_F(PickingFixture, OnlyTheLeftButtonReleasePicks)
{
    picks() = {0.01, 0.02, 0.03, 0.04};
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::BackButton})
        for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            QMouseEvent release(QEvent::MouseButtonRelease, at(150, 50), at(150, 50), button, Qt::NoButton,
                                modifiers);
            QCoreApplication::sendEvent(&view, &release);
        }
    EXPECT_EQ(picks(), (std::vector<double>{0.01, 0.02, 0.03, 0.04}));
    EXPECT_EQ(amplitudes()[1], -2.0);
    EXPECT_EQ(edited, 0);
    EXPECT_FALSE(doc.modified);

    // In the sampling-window mode as well.
    view.pickingBlocked = true;
    doc.attenuation_enabled = true;
    QMouseEvent right(QEvent::MouseButtonRelease, at(150, 50), at(150, 50), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &right);
    EXPECT_EQ(doc.att_array[0].sampling_window[1], 25.0);
    EXPECT_EQ(edited, 0);
}

TEST_F(PickingFixture, ShiftDragDeletesEveryPickCrossed)
{
    picks() = {0.01, 0.02, 0.03, 0.04};
    for (double x : {50.0, 150.0, 250.0, 350.0})
        send(view, QEvent::MouseMove, at(x, 30), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(picks(), (std::vector<double>{-2.0, -2.0, -2.0, -2.0}));
    EXPECT_EQ(edited, 4);
}

TEST_F(PickingFixture, ReleaseSetsThePickAndMeasuresTheAmplitude)
{
    send(view, QEvent::MouseButtonRelease, at(350, 30), Qt::NoButton);
    EXPECT_NEAR(picks()[3], 0.030, 1e-12);
    EXPECT_GT(amplitudes()[3], 0.0);
    EXPECT_EQ(edited, 1);

    send(view, QEvent::MouseButtonRelease, at(350, 30), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(picks()[3], -2.0);
    EXPECT_EQ(amplitudes()[3], -2.0);
}

TEST_F(PickingFixture, SamplingWindowModeStoresTheWindowFromThePick)
{
    view.pickingBlocked = true;
    picks() = {0.01, 0.02, 0.0, 0.04};
    // Attenuation processing off: nothing happens.
    send(view, QEvent::MouseButtonRelease, at(150, 35), Qt::NoButton);
    EXPECT_EQ(doc.att_array[0].sampling_window[1], 25.0);
    EXPECT_EQ(edited, 0);

    doc.attenuation_enabled = true;
    send(view, QEvent::MouseButtonRelease, at(150, 35), Qt::NoButton);
    EXPECT_NEAR(doc.att_array[0].sampling_window[1], 15.0, 1e-9);
    EXPECT_GT(amplitudes()[1], 0.0);
    EXPECT_NEAR(picks()[1], 0.02, 1e-15);
    // Above the pick: a window of 0 ms.
    send(view, QEvent::MouseButtonRelease, at(50, 5), Qt::NoButton);
    EXPECT_EQ(doc.att_array[0].sampling_window[0], 0.0);
    // No pick to measure from: the window stays.
    send(view, QEvent::MouseButtonRelease, at(250, 35), Qt::NoButton);
    EXPECT_EQ(doc.att_array[0].sampling_window[2], 25.0);
    // Picking is blocked, also while dragging.
    send(view, QEvent::MouseMove, at(350, 50), Qt::LeftButton);
    EXPECT_EQ(picks()[3], 0.04);
}

TEST_F(PickingFixture, PointerOutsideTheReceiversChangesNothing)
{
    picks() = {0.01, 0.02, 0.03, 0.04};
    const std::vector<double> before = picks();
    // One column left of the plot is still receiver 0; farther left is nothing.
    send(view, QEvent::MouseMove, QPointF(55 - 150, 60 + 30), Qt::LeftButton);
    send(view, QEvent::MouseButtonRelease, QPointF(55 - 150, 60 + 30), Qt::NoButton);
    send(view, QEvent::MouseMove, QPointF(55 + 450, 60 + 30), Qt::LeftButton);
    EXPECT_EQ(picks(), before);
    EXPECT_EQ(edited, 0);
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(doc.modified);

    send(view, QEvent::MouseMove, QPointF(55 - 60, 60 + 30), Qt::NoButton);
    EXPECT_EQ(moved, std::vector<int>{0});
    EXPECT_TRUE(view.toolTip().startsWith("ch: <b>1 X: 0</b>"));
}
