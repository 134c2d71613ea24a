// The trace picture of a shot shows that shot's own trace set and picks,
// whatever the shot's position among the trace sets.
#include "common/field_survey.h"
#include "export/result_pictures.h"

#include <QColor>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

long redPixels(const QImage& image)
{
    long count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return count;
}

TEST(TracePictures, ShotIndexPicksTheShotsOwnTracesAndPicks)
{
    if (!field_survey::available())
        FAIL() << "field data missing";
    TomoDocument inOrder;
    ASSERT_TRUE(field_survey::loadHandPickedShots(inOrder));
    // The same shots listed the other way round: shot 0 is recorded in trace set 2.
    TomoDocument reversed = inOrder;
    std::reverse(reversed.ttArray.begin(), reversed.ttArray.end());
    ASSERT_EQ(reversed.ttArray[0].traceSetID, 2);

    // The traces are painted while the event loop turns.
    bool turned = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&turned] { turned = true; }, Qt::QueuedConnection);
    const QImage last = tracePicture(&inOrder, 2, nullptr);
    EXPECT_TRUE(turned);
    const QImage first = tracePicture(&inOrder, 0, nullptr);
    ASSERT_EQ(last.size(), QSize(2000, 1666));
    EXPECT_TRUE(tracePicture(&reversed, 0, nullptr) == last);
    EXPECT_TRUE(tracePicture(&reversed, 2, nullptr) == first);
    EXPECT_FALSE(first == last);
    // The hand picks are drawn (red marks), 24 of them.
    EXPECT_GT(redPixels(last), 24 * 10);

    // A shot without a loaded trace set has no picture.
    reversed.ttArray[1].traceSetID = 7;
    EXPECT_TRUE(tracePicture(&reversed, 1, nullptr).isNull());
    EXPECT_TRUE(tracePicture(&reversed, 5, nullptr).isNull());
}

} // namespace
