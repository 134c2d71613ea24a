// The travel-time layer editor driven by the mouse: two releases assign the
// current code to a range of one shot's picks; only visible, enabled shots
// offer picks; a release without a pick under the pointer does nothing.
#include "common/refraction_synthetic_survey.h"

#include "refraction/edittraveltimeswidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using refraction_synthetic::twoLayers;

class TravelTimeEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        refraction_synthetic::buildSurvey(doc, twoLayers());
        data.initFromDocument();
        view.resize(700, 500);
        view.setDocument(&doc);
        view.setRefractionData(&data);
        view.viewKind = editTravelTimesWidget::TravelTimes;
        view.shotVisible.assign(doc.ttArray.size(), true);
        view.shotEnabled.assign(doc.ttArray.size(), true);
        view.grab(); // a paint sets the ranges the mouse maps with
    }

    // The widget pixel of a pick: the mapping of the view, from the survey.
    QPoint pickPixel(size_t shot, size_t receiver) const
    {
        double maxTime = 0.0;
        for (const TravelTimeRecord& s : doc.ttArray)
            for (double t : s.ttMisurati)
                maxTime = std::max(maxTime, t);
        const double W = 700 - 90, H = 500 - 90, R = 69.0;
        const double x = doc.goephonesStringSet[0][receiver].x, t = doc.ttArray[shot].ttMisurati[receiver];
        return QPoint(45 + int((x + 0.05 * R) * W / (1.1 * R)), 45 + int(H - t * H / (1.1 * maxTime)));
    }

    void moveTo(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, view.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
    }
    void release()
    {
        const QPoint p(10, 10);
        QMouseEvent up(QEvent::MouseButtonRelease, p, view.mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&view, &up);
    }
    void clickPick(size_t shot, size_t receiver)
    {
        moveTo(pickPixel(shot, receiver));
        release();
    }
    void showOnly(size_t shot)
    {
        for (size_t j = 0; j < doc.ttArray.size(); ++j)
            view.visibleChanged(int(j), j == shot);
    }
    std::vector<int> codes(size_t shot) const { return data.ttLayer[shot].layer; }

    TomoDocument doc;
    RefractionData data{&doc};
    editTravelTimesWidget view;
};

TEST_F(TravelTimeEditor, TwoReleasesAssignARange)
{
    showOnly(2);
    view.layerSelChange(2);
    clickPick(2, 19);
    EXPECT_TRUE(view.rangeOpen);
    clickPick(2, 16); // the end may come first
    EXPECT_FALSE(view.rangeOpen);
    for (size_t k = 0; k < 24; ++k)
        EXPECT_EQ(codes(2)[k], k >= 16 && k <= 19 ? 2 : 0) << k;
    for (size_t j : {0, 1, 3, 4})
        EXPECT_EQ(codes(j), std::vector<int>(24, 0)) << "shot " << j;

    // Two releases on one pick assign that receiver; code 0 clears.
    clickPick(2, 3);
    clickPick(2, 3);
    EXPECT_EQ(codes(2)[3], 2);
    view.layerSelChange(0);
    clickPick(2, 19);
    clickPick(2, 3);
    EXPECT_EQ(codes(2), std::vector<int>(24, 0));
}

TEST_F(TravelTimeEditor, RefusedRangeChangesNothing)
{
    showOnly(0);
    data.ttLayer[0].layer[12] = 1; // farther from the shot at -20 m than the range
    view.layerSelChange(2);
    clickPick(0, 5);
    clickPick(0, 11);
    EXPECT_FALSE(view.rangeOpen);
    std::vector<int> expected(24, 0);
    expected[12] = 1;
    EXPECT_EQ(codes(0), expected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a refused range shows nothing";
}

TEST_F(TravelTimeEditor, HiddenOrDisabledShotsOfferNoPicks)
{
    // Shot 1 (at 1.5 m) lies under the pointer, but only shot 3 is offered.
    view.visibleChanged(1, false);
    view.enableChanged(0, false);
    view.enableChanged(2, false);
    view.visibleChanged(4, false);
    moveTo(pickPixel(1, 1));
    EXPECT_EQ(view.nearestShot, 3);
    view.enableChanged(3, false);
    EXPECT_FALSE(view.hasCandidate()) << "disabling the candidate's shot drops it";
    moveTo(pickPixel(1, 1));
    EXPECT_FALSE(view.hasCandidate()) << "no shot left to offer a pick";
    release();
    EXPECT_FALSE(view.rangeOpen);
    for (size_t j = 0; j < doc.ttArray.size(); ++j)
        EXPECT_EQ(codes(j), std::vector<int>(24, 0)) << "shot " << j;
}

// Before the pointer has found a pick there is none to start a range at: the
// releases used to tag pick 0 of shot 0 (or throw for a shot without picks).
TEST_F(TravelTimeEditor, ReleaseWithoutCandidateDoesNothing)
{
    view.layerSelChange(1);
    release();
    release();
    EXPECT_FALSE(view.rangeOpen);
    EXPECT_EQ(codes(0), std::vector<int>(24, 0));

    // A range open on a shot that gets hidden is dropped with its pick.
    showOnly(4);
    clickPick(4, 20);
    ASSERT_TRUE(view.rangeOpen);
    view.visibleChanged(4, false);
    EXPECT_FALSE(view.rangeOpen);
    release();
    release();
    EXPECT_EQ(codes(4), std::vector<int>(24, 0));
}

TEST_F(TravelTimeEditor, DisabledShotIsDrawnLightGrey)
{
    showOnly(2);
    data.ttLayer[2].layer.assign(24, 1);
    const QPoint pick = pickPixel(2, 8);
    auto neutral = [](QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); };
    QImage image = view.grab().toImage();
    EXPECT_FALSE(neutral(image.pixel(pick))) << "enabled: the layer colour";
    view.enableChanged(2, false);
    image = view.grab().toImage();
    const QRgb grey = image.pixel(pick);
    EXPECT_TRUE(neutral(grey) && qRed(grey) < 250) << std::hex << grey;
}

} // namespace
