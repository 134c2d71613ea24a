// The export options' font scaling factor on the travel-time chart of the
// picture set, driven through the real main window on the field line: the
// chart's texts grow with the factor typed in.
#include "picture_survey.h"

#include <QDoubleSpinBox>
#include <QTest>
#include <algorithm>
#include <map>

namespace {

// Types the factor into the options dialog's spin box as a user would, keeps
// the chart alone and presses OK.
ModalScript::Step chooseChartAtScale(const QString& factor)
{
    return [factor](QWidget* modal) {
        auto* spin = modal->findChild<QDoubleSpinBox*>("fontScaleSpinBox");
        ASSERT_NE(spin, nullptr);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, factor);
        choosePictures({"checkTT"})(modal);
    };
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// The longest run of dark pixels along row y.
int longestDarkRun(const QImage& chart, int y)
{
    int longest = 0, run = 0;
    for (int x = 0; x < chart.width(); ++x) {
        run = isDark(chart.pixel(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The rows below the chart's plot that hold text: the distance labels and
// the "(m)" title. The plot's lower edge is the lowest row with a line
// drawn across a sixth of the picture; the ticks below it are skipped.
int textRowsBelowThePlot(const QImage& chart)
{
    int edge = -1;
    for (int y = chart.height() - 1; y >= 0 && edge < 0; --y)
        if (longestDarkRun(chart, y) > chart.width() / 6)
            edge = y;
    if (edge < 0)
        return 0;
    int rows = 0;
    for (int y = edge + 7; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            if (isDark(chart.pixel(x, y))) {
                ++rows;
                break;
            }
    return rows;
}

}  // namespace

TEST_F(MainWindowTest, PictureSetChartTextsFollowTheFontScalingFactor)
{
    if (!field_survey::available())
        FAIL() << "field data missing";
    ASSERT_TRUE(loadFieldShots(*window));
    std::map<QString, QImage> charts;
    for (const QString factor : {"1.00", "3.00"}) {
        const QString folder = freshFolder(home, "chart_" + factor);
        ModalScript script({chooseChartAtScale(factor), chooseFolder(folder)});
        window->ui->actionImages->trigger();
        ASSERT_TRUE(script.finished()) << factor.toStdString();
        EXPECT_DOUBLE_EQ(window->exportFontScale, factor.toDouble());
        charts[factor] = QImage(folder + "/Figure_traveltimes.png").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(charts[factor].isNull()) << factor.toStdString();
    }
    EXPECT_NE(charts["1.00"], charts["3.00"]);
    const int normal = textRowsBelowThePlot(charts["1.00"]);
    const int large = textRowsBelowThePlot(charts["3.00"]);
    ASSERT_GT(normal, 20);
    // Labels and title three times as tall (their gaps aside).
    EXPECT_GT(large, 2.4 * normal) << normal << " rows of text at 1, " << large << " at 3";
    EXPECT_LT(large, 3.6 * normal) << normal << " rows of text at 1, " << large << " at 3";
}
