// Which tick labels a plot draws: all where they stand apart, every 2nd,
// 5th, 10th ... where they would touch, none on a title.
#include "widgets/axis_labels.h"

#include <gtest/gtest.h>

namespace {

// `count` labels `width` wide, one every `spacing` pixels along x.
std::vector<QRectF> row(int count, double width, double spacing)
{
    std::vector<QRectF> labels;
    for (int i = 0; i < count; ++i)
        labels.emplace_back(i * spacing, 0.0, width, 12.0);
    return labels;
}

std::vector<int> keptOf(const std::vector<bool>& kept)
{
    std::vector<int> indices;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i])
            indices.push_back(int(i));
    return indices;
}

}  // namespace

TEST(AxisLabels, TheSmallestStrideOfOneTwoFiveThatKeepsThemApart)
{
    const struct {
        const char* what;
        std::vector<QRectF> labels;
        std::vector<QRectF> reserved;
        std::vector<int> kept;
    } cases[] = {
        {"apart", row(5, 10, 20), {}, {0, 1, 2, 3, 4}},
        {"touching within the gap", row(5, 10, 12), {}, {0, 2, 4}},
        {"every second still touches", row(12, 30, 8), {}, {0, 5, 10}},
        {"every fifth still touches", row(25, 70, 8), {}, {0, 10, 20}},
        {"a title over one", row(5, 10, 20), {QRectF(42, 5, 6, 20)}, {0, 1, 3, 4}},
        {"vertical labels", {QRectF(0, 0, 20, 12), QRectF(0, 10, 20, 12), QRectF(0, 20, 20, 12)}, {}, {0, 2}},
        {"one label", row(1, 10, 20), {}, {0}},
        {"none", {}, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptOf(labelsThatFit(c.labels, c.reserved, 4.0)), c.kept) << c.what;
}

TEST(AxisLabels, ATitleGoesBelowTheLabelsWhereThereIsRoom)
{
    const QFont font("DejaVu Sans", 12);
    const QFontMetricsF metrics(font);
    const double labels = 100.0;  // baseline of the labels
    const double clear = labels + metrics.descent() + 4.0 + metrics.ascent();
    EXPECT_DOUBLE_EQ(baselineBelowLabels(metrics, labels, 200.0, 1000.0, 4.0), 200.0);  // wanted lower: kept
    EXPECT_DOUBLE_EQ(baselineBelowLabels(metrics, labels, 105.0, 1000.0, 4.0), clear);
    // No room below: on the device's edge, its descent inside.
    EXPECT_DOUBLE_EQ(baselineBelowLabels(metrics, labels, 105.0, clear, 4.0), clear - metrics.descent());
}
