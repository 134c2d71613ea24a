/*
 * Sorts and deduplicates the knots, then leaves their slopes to each kind's computeSlopes.
 * Evaluation finds the interval by binary search and applies the cubic Hermite basis, or the
 * secant for the linear kind. Until a build succeeds, eval and D give 0. A build replaces xs, ys
 * and slopes only after every point has passed its checks, so a build that throws leaves the
 * previous spline as it was.
 */
#include "splines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace Splines {

Spline::Spline(std::string name) : splineName(std::move(name)) {}

void Spline::build(const std::vector<double>& x, const std::vector<double>& y)
{
    // Vectors of different lengths are not an error: the extra entries of the longer one are
    // ignored.
    build(x.data(), y.data(), std::min(x.size(), y.size()));
}

void Spline::build(const double* x, const double* y, std::size_t n)
{
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices rather than points keeps each x with its y. The sort is stable, so equal x
    // stay in input order, and that is why the first of a repeated x is kept below.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });

    std::vector<double> nx, ny;
    nx.reserve(n);
    ny.reserve(n);
    for (std::size_t i : order) {
        // The check comes before the duplicate test, so a non-finite y at a repeated x still
        // throws.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            throw std::invalid_argument(splineName + ": point is not finite");
        if (!nx.empty() && x[i] == nx.back())
            continue;
        nx.push_back(x[i]);
        ny.push_back(y[i]);
    }
    if (nx.size() < 2)
        throw std::invalid_argument(splineName + ": at least two distinct points are needed");

    xs = std::move(nx);
    ys = std::move(ny);
    // slopes is sized to the knots before computeSlopes, which writes to it by index.
    slopes.assign(xs.size(), 0.0);
    computeSlopes();
}

double Spline::xMin() const { return xs.empty() ? 0.0 : xs.front(); }
double Spline::xMax() const { return xs.empty() ? 0.0 : xs.back(); }

std::size_t Spline::search(double x) const
{
    if (xs.size() < 2)
        return 0;
    auto it = std::upper_bound(xs.begin(), xs.end(), x);
    // With xs = {0, 1, 3}, x = 2 finds 3 at index 2, so i = 1. x = 5 finds the end, giving i = 2,
    // which is clamped to 1. x = -1 finds the first knot, giving i = 0.
    std::size_t i = it == xs.begin() ? 0 : std::size_t(it - xs.begin()) - 1;
    return std::min(i, xs.size() - 2);
}

double Spline::eval(double x) const
{
    if (xs.empty())
        return 0.0;
    if (xs.size() == 1)
        return ys[0];
    const std::size_t i = search(x);
    const double h = xs[i + 1] - xs[i];
    // h is never 0 because build removed repeated x. Outside [x_i, x_{i+1}], t leaves 0..1, so the
    // end interval's cubic carries on.
    const double t = (x - xs[i]) / h;
    const double t2 = t * t, t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
    const double h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // At t = 0 only h00 is 1, which gives ys[i]; at t = 1 only h01 is 1, which gives ys[i+1]. The
    // slopes are multiplied by h because the basis is in t, not x.
    return h00 * ys[i] + h10 * h * slopes[i] + h01 * ys[i + 1] + h11 * h * slopes[i + 1];
}

double Spline::D(double x) const
{
    if (xs.size() < 2)
        return 0.0;
    const std::size_t i = search(x);
    const double h = xs[i + 1] - xs[i];
    const double t = (x - xs[i]) / h;
    const double t2 = t * t;
    const double d00 = 6 * t2 - 6 * t, d10 = 3 * t2 - 4 * t + 1;
    const double d01 = -6 * t2 + 6 * t, d11 = 3 * t2 - 2 * t;
    // Derivative with respect to x: the value terms are divided by h (dt/dx), and this cancels the
    // h that scales the slope terms.
    return (d00 * ys[i] + d01 * ys[i + 1]) / h + d10 * slopes[i] + d11 * slopes[i + 1];
}

void LinearSpline::computeSlopes()
{
    // slopes[i] is the secant of interval i; the last entry repeats the last one.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        slopes[i] = (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]);
    // The last knot gets a value too, but search never returns n-1, so eval and D never read it.
    slopes.back() = slopes[xs.size() - 2];
}

double LinearSpline::eval(double x) const
{
    if (xs.size() < 2)
        return ys.empty() ? 0.0 : ys[0];
    const std::size_t i = search(x);
    return ys[i] + slopes[i] * (x - xs[i]);
}

double LinearSpline::D(double x) const
{
    return xs.size() < 2 ? 0.0 : slopes[search(x)];
}

void CubicSpline::computeSlopes()
{
    // Solve for the second derivatives M with M_0 = M_{n-1} = 0 (Thomas algorithm),
    // then turn them into knot slopes.
    const std::size_t n = xs.size();
    std::vector<double> h(n - 1), d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = xs[i + 1] - xs[i];
        d[i] = (ys[i + 1] - ys[i]) / h[i];
    }
    std::vector<double> M(n, 0.0);
    if (n > 2) {
        const std::size_t m = n - 2;
        std::vector<double> diag(m), upper(m), rhs(m);
        for (std::size_t k = 0; k < m; ++k) {
            // Row k is the equation at interior knot k+1: h_k M_k + 2(h_k + h_{k+1}) M_{k+1} +
            // h_{k+1} M_{k+2} = 6(d_{k+1} - d_k). The end M terms are zero, and the row's lower
            // coefficient h[k] is used in the elimination below.
            diag[k] = 2.0 * (h[k] + h[k + 1]);
            upper[k] = h[k + 1];
            rhs[k] = 6.0 * (d[k + 1] - d[k]);
        }
        for (std::size_t k = 1; k < m; ++k) {
            const double w = h[k] / diag[k - 1];
            diag[k] -= w * upper[k - 1];
            rhs[k] -= w * rhs[k - 1];
        }
        // Unknown k is M[k+1], because M[0] is fixed at 0. Back substitution then runs k from m-2
        // down to 0.
        M[m] = rhs[m - 1] / diag[m - 1];
        for (std::size_t k = m - 1; k-- > 0;)
            M[k + 1] = (rhs[k] - upper[k] * M[k + 2]) / diag[k];
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        slopes[i] = d[i] - h[i] * (2.0 * M[i] + M[i + 1]) / 6.0;
    slopes[n - 1] = d[n - 2] + h[n - 2] * (M[n - 2] + 2.0 * M[n - 1]) / 6.0;
}

void BesselSpline::computeSlopes()
{
    const std::size_t n = xs.size();
    if (n == 2) {
        // Two knots give no parabola, so both slopes are the single secant.
        slopes[0] = slopes[1] = (ys[1] - ys[0]) / (xs[1] - xs[0]);
        return;
    }
    std::vector<double> h(n - 1), d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = xs[i + 1] - xs[i];
        d[i] = (ys[i + 1] - ys[i]) / h[i];
    }
    for (std::size_t i = 1; i + 1 < n; ++i)
        slopes[i] = (h[i] * d[i - 1] + h[i - 1] * d[i]) / (h[i - 1] + h[i]);
    // End slopes: derivative of the parabola through the three end knots.
    slopes[0] = ((2.0 * h[0] + h[1]) * d[0] - h[0] * d[1]) / (h[0] + h[1]);
    // Needs n >= 3, which the early return for two knots guarantees.
    slopes[n - 1] = ((2.0 * h[n - 2] + h[n - 3]) * d[n - 2] - h[n - 2] * d[n - 3]) / (h[n - 2] + h[n - 3]);
}

}  // namespace Splines
