// Strip of all shots: one view per trace set, signals relayed with the shot index.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>

#include <cmath>
#include <stdexcept>

#include "traces/drawalltraceswidget.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

// Builds three shots over three identical trace sets, each shot naming its own set, so view i
// draws set i and every shot carries four positive picks.
TomoDocument threeShots()
{
    // Four traces of 100 samples, with values cycling through -4..4 and shifted by the trace index
    // so that neighbouring traces differ.
    TomoDocument doc = syntheticShot(4, 100, [](int i, int k) { return (k + i) % 9 - 4.0; });
    for (int s = 1; s < 3; ++s) {
        doc.traceSets.push_back(doc.traceSets[0]);
        TravelTimeRecord shot = doc.ttArray[0];
        // Copies of shot 0 get IDs 1 and 2, so shot s names trace set s.
        shot.traceSetID = s;
        doc.ttArray.push_back(shot);
    }
    // The picks are set after the copying, so all three shots end up with the same four positive
    // times, 10 to 40 ms.
    for (TravelTimeRecord& shot : doc.ttArray)
        shot.ttMisurati = {0.01, 0.02, 0.03, 0.04};
    return doc;
}

struct StripFixture : ::testing::Test {
    void SetUp() override { app(); }
};

}  // namespace

TEST_F(StripFixture, HoldsOneViewPerTraceSetAndRelaysTheirSignals)
{
    TomoDocument doc = threeShots();
    DrawAllTracesWidget strip;
    // A width of 810 fixes each view's minimum width at int(810 / 1.35) = 600, which is checked
    // below.
    strip.resize(810, 400);
    for (unsigned int i = 0; i < doc.traceSets.size(); ++i) {
        auto* view = new drawTraces;
        view->setDocument(&doc);
        view->setShot(i);
        strip.addTraceWidget(view);
    }
    ASSERT_EQ(strip.views.size(), 3);
    EXPECT_EQ(strip.tracesSplitter->count(), 3);
    EXPECT_EQ(strip.tracesSplitter->handleWidth(), 20);
    EXPECT_EQ(strip.tracesSplitter->orientation(), Qt::Horizontal);
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip.traceWidget(i)->shotIndex, int(i));
        EXPECT_EQ(strip.traceWidget(i)->minimumWidth(), int(810 / 1.35));
    }
    // There are only three views, so index 3 must throw rather than return a null view.
    EXPECT_THROW(strip.traceWidget(3), std::out_of_range);
    EXPECT_NE(strip.viewport(), nullptr);

    int added = 0, edited = 0;
    std::vector<int> moved;
    QObject::connect(&strip, &DrawAllTracesWidget::pick_added, [&] { ++added; });
    QObject::connect(&strip, &DrawAllTracesWidget::pick_edited, [&] { ++edited; });
    QObject::connect(&strip, &DrawAllTracesWidget::mouse_moved, [&](int i) { moved.push_back(i); });

    // Painting a view emits one pick_added per positive pick.
    paintView(*strip.traceWidget(1));
    // Shot 1 has four positive picks, and painting its view relays one pick_added per pick through
    // the strip.
    EXPECT_EQ(added, 4);

    // The pointer over view 2: its shot index reaches the strip.
    drawTraces* view = strip.traceWidget(2);
    view->resize(600, 420);  // the strip's minimum width; columns of 122.5 px
    // With the offsets 55 and 60 the pointer lies at (150, 50) inside the plot, in the second
    // 122.5-px column (122.5 to 245), which the tooltip shows as channel 2.
    QMouseEvent move(QEvent::MouseMove, QPointF(55 + 150, 60 + 50), QPointF(55 + 150, 60 + 50), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    // The strip relays the view's shot index, 2, and not the channel under the pointer.
    EXPECT_EQ(moved, std::vector<int>{2});
    EXPECT_EQ(edited, 0);
    EXPECT_TRUE(view->toolTip().startsWith("ch: <b>2 X: 10</b> Time: 0.0"));

    // A drag with the left button picks in that view and reaches the strip.
    QMouseEvent drag(QEvent::MouseMove, QPointF(55 + 390, 60 + 150), QPointF(55 + 390, 60 + 150), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // Plot x 390 falls in the fourth column (367.5 to 490), so the drag moves pick 3 of shot 2 to
    // 0.05 s.
    QCoreApplication::sendEvent(view, &drag);
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(moved.back(), 2);
    EXPECT_NEAR(doc.ttArray[2].ttMisurati[3], 0.05, 1e-9);
    EXPECT_TRUE(doc.modified);
    // Shot 1 shares the same picks but its view was not dragged, so its value stays at 0.04.
    EXPECT_EQ(doc.ttArray[1].ttMisurati[3], 0.04);

    // clear empties both the view list and the splitter.
    strip.clear();
    EXPECT_TRUE(strip.views.isEmpty());
    EXPECT_EQ(strip.tracesSplitter->count(), 0);
}

TEST_F(StripFixture, RepaintVisibleLeavesHiddenViewsAlone)
{
    TomoDocument doc = threeShots();
    DrawAllTracesWidget strip;
    for (unsigned int i = 0; i < 2; ++i) {
        auto* view = new drawTraces;
        view->setDocument(&doc);
        view->setShot(i);
        strip.addTraceWidget(view);
    }
    int added = 0;
    QObject::connect(&strip, &DrawAllTracesWidget::pick_added, [&] { ++added; });
    strip.repaintVisible();  // the strip is not shown: nothing is painted
    EXPECT_EQ(added, 0);

    // Shown with its second view hidden: only the first one paints its four picks.
    strip.resize(700, 400);
    strip.show();
    strip.traceWidget(1)->hide();
    QCoreApplication::processEvents();
    added = 0;
    strip.repaintVisible();
    EXPECT_EQ(added, 4);
}

TEST_F(StripFixture, SplitterMinimumHeightIsBounded)
{
    DrawAllTracesWidget strip;
    strip.setSplitterMinimumHeight(412.7);
    EXPECT_EQ(strip.tracesSplitter->minimumHeight(), 412);
    strip.setSplitterMinimumHeight(std::nan(""));
    EXPECT_EQ(strip.tracesSplitter->minimumHeight(), 0);
    strip.setSplitterMinimumHeight(1e300);
    EXPECT_GE(strip.tracesSplitter->minimumHeight(), 0);
}
