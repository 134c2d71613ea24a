/*
 * Tests the spline classes. Each test builds a spline from x and y samples, then calls it at
 * points inside and beyond the knots, checking it against lines, a quadratic and a cubic it should
 * follow. The rest probe interval search, sorting and merging of repeated x, the rejection of bad
 * input, and whether clones stay independent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/splines.h"

namespace {

std::vector<double> sampled(const std::vector<double>& x, double (*f)(double))
{
    std::vector<double> y;
    for (double v : x)
        y.push_back(f(v));
    return y;
}

// The gaps between knots range from 0.5 to 3, so the fits are tested on uneven spacing.
const std::vector<double> kUneven = {0.0, 1.0, 2.5, 3.0, 5.5, 7.0, 10.0};

}  // namespace

TEST(Splines, LinearReproducesALineAndExtendsIt)
{
    auto line = [](double x) { return 2.0 - 0.75 * x; };
    Splines::LinearSpline s;
    // The unary plus turns the captureless lambda into the function pointer that sampled takes.
    s.build(kUneven, sampled(kUneven, +line));
    // The points -3 and 13 lie outside [0, 10], so the line must be extended past both ends.
    for (double x : {-3.0, 0.0, 0.4, 2.9, 6.0, 10.0, 13.0})
        EXPECT_NEAR(s(x), line(x), 1e-12) << x;
    EXPECT_EQ(s.name(), "LinearSpline");
}

TEST(Splines, LinearInterpolatesBetweenKnotsNotSmoothly)
{
    Splines::LinearSpline s;
    s.build(std::vector<double>{0, 1, 2}, std::vector<double>{0, 10, 0});
    EXPECT_DOUBLE_EQ(s(0.5), 5.0);
    EXPECT_DOUBLE_EQ(s(1.5), 5.0);
    // The last segment falls from 10 to 0 between x = 1 and x = 2, a slope of -10, so one unit on
    // from 0 gives -10.
    EXPECT_DOUBLE_EQ(s(3.0), -10.0);  // the last segment carries on
}

TEST(Splines, BesselReproducesAQuadraticAlsoBeyondTheEnds)
{
    auto quad = [](double x) { return 3.0 + 0.5 * x - 0.2 * x * x; };
    Splines::BesselSpline s;
    s.build(kUneven, sampled(kUneven, +quad));
    // These points reach 4 units past each end of [0, 10].
    for (double x : {-4.0, -1.0, 0.0, 1.7, 4.2, 8.8, 10.0, 12.0, 14.0})
        EXPECT_NEAR(s(x), quad(x), 1e-10) << x;
}

TEST(Splines, NaturalCubicReproducesALineAndFitsASmoothCurveInside)
{
    auto line = [](double x) { return -1.0 + 4.0 * x; };
    Splines::CubicSpline lin;
    lin.build(kUneven, sampled(kUneven, +line));
    for (double x : {-2.0, 1.3, 9.0, 12.0})
        EXPECT_NEAR(lin(x), line(x), 1e-11) << x;

    // A cubic with zero curvature at x = 0 and x = 10 only deviates near the
    // ends; inside, a dense natural spline follows it closely.
    std::vector<double> x;
    // 41 knots, 0.25 apart, over [0, 10].
    for (int i = 0; i <= 40; ++i)
        x.push_back(i * 0.25);
    auto cubic = [](double v) { return v * v * v - 15.0 * v * v; };  // y'' = 6x - 30
    Splines::CubicSpline s;
    s.build(x, sampled(x, +cubic));
    for (double v : {3.1, 5.0, 6.9})
        EXPECT_NEAR(s(v), cubic(v), 1e-3 * std::abs(cubic(v))) << v;
    // The expected value is the cubic's slope at 5: 3*25 - 30*5 = -75, to be met within 0.05.
    EXPECT_NEAR(s.D(5.0), 3 * 25.0 - 30 * 5.0, 0.05);
}

TEST(Splines, NaturalCubicHasZeroCurvatureAtTheEnds)
{
    Splines::CubicSpline s;
    s.build(std::vector<double>{0, 1, 2, 3}, std::vector<double>{0, 1, 0, 1});
    // A central difference with step 1e-4 estimates the curvature just inside each end.
    const double h = 1e-4;
    auto second = [&](double x) { return (s(x + h) - 2 * s(x) + s(x - h)) / (h * h); };
    EXPECT_NEAR(second(h), 0.0, 1e-2);
    EXPECT_NEAR(second(3.0 - h), 0.0, 1e-2);
}

TEST(Splines, IntervalSearch)
{
    Splines::LinearSpline s;
    s.build(std::vector<double>{0, 1, 3, 6}, std::vector<double>{0, 0, 0, 0});
    struct Case { double x; std::size_t interval; };
    // A knot starts its own interval except the last: 6 stays in interval 2, as does everything
    // beyond it, and points left of 0 fall in interval 0.
    for (Case c : {Case{-5, 0}, Case{0, 0}, Case{0.99, 0}, Case{1, 1}, Case{2.5, 1}, Case{3, 2}, Case{6, 2}, Case{9, 2}})
        EXPECT_EQ(s.search(c.x), c.interval) << c.x;
}

TEST(Splines, UnorderedAndRepeatedPointsAreSortedAndMerged)
{
    Splines::LinearSpline s;
    // The x values are sorted and the repeated x = 1 keeps y = 10 and drops 99, so 1.5 lies
    // halfway between 10 and 20.
    s.build(std::vector<double>{2, 0, 1, 1}, std::vector<double>{20, 0, 10, 99});
    EXPECT_EQ(s.numPoints(), 3u);
    EXPECT_DOUBLE_EQ(s(1.0), 10.0);
    EXPECT_DOUBLE_EQ(s(1.5), 15.0);
}

TEST(Splines, BuildingFromTooFewOrBadPointsThrows)
{
    Splines::BesselSpline s;
    EXPECT_THROW(s.build(std::vector<double>{1.0}, std::vector<double>{2.0}), std::invalid_argument);
    EXPECT_THROW(s.build(std::vector<double>{1.0, 1.0}, std::vector<double>{2.0, 3.0}), std::invalid_argument);
    EXPECT_THROW(s.build(std::vector<double>{0.0, NAN}, std::vector<double>{2.0, 3.0}), std::invalid_argument);
    EXPECT_EQ(s(5.0), 0.0);  // unbuilt splines answer 0 instead of failing
}

TEST(Splines, CloneIsIndependent)
{
    Splines::BesselSpline s;
    s.build(std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, 4});
    std::unique_ptr<Splines::Spline> copy(s.clone());
    // Rebuilding the original to a flat line must leave the copy's curve through (0,0), (1,1) and
    // (2,4), which still gives 2.25 at 1.5.
    s.build(std::vector<double>{0, 1}, std::vector<double>{5, 5});
    EXPECT_NEAR((*copy)(1.5), 2.25, 1e-12);
}
