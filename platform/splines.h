#pragma once
// Interpolation through sampled points: linear, natural cubic and Bessel
// splines. The cubic kinds are stored as values and slopes at the knots (cubic
// Hermite form). Beyond the end knots the polynomial of the end interval
// carries on, for every kind.

#include <cstddef>
#include <string>
#include <vector>

namespace Splines {

class Spline {
public:
    explicit Spline(std::string name);
    virtual ~Spline() = default;
    Spline(const Spline&) = default;
    Spline& operator=(const Spline&) = default;

    // Builds the spline through n points (x[i], y[i]). Points are taken in
    // increasing x; a repeated x keeps its first value. Throws
    // std::invalid_argument when fewer than two distinct abscissae remain or a
    // value is not finite.
    void build(const double* x, const double* y, std::size_t n);
    void build(const std::vector<double>& x, const std::vector<double>& y);

    virtual double eval(double x) const;
    double operator()(double x) const { return eval(x); }
    virtual double D(double x) const;  // first derivative

    // Index i of the interval [x_i, x_{i+1}] used at x: 0 before the first
    // knot, numPoints()-2 after the last.
    std::size_t search(double x) const;

    std::size_t numPoints() const { return xs.size(); }
    double xMin() const;
    double xMax() const;
    const std::vector<double>& knotsX() const { return xs; }
    const std::vector<double>& knotsY() const { return ys; }
    const std::string& name() const { return splineName; }
    virtual const char* kind() const = 0;
    virtual Spline* clone() const = 0;

protected:
    // Fills slopes from xs and ys (at least two knots).
    virtual void computeSlopes() = 0;

    std::string splineName;
    std::vector<double> xs, ys, slopes;
};

class LinearSpline : public Spline {
public:
    explicit LinearSpline(std::string name = "LinearSpline") : Spline(std::move(name)) {}
    const char* kind() const override { return "linear"; }
    LinearSpline* clone() const override { return new LinearSpline(*this); }
    double eval(double x) const override;
    double D(double x) const override;

protected:
    void computeSlopes() override;
};

// Natural cubic spline: zero second derivative at both end knots.
class CubicSpline : public Spline {
public:
    explicit CubicSpline(std::string name = "CubicSpline") : Spline(std::move(name)) {}
    const char* kind() const override { return "cubic"; }
    CubicSpline* clone() const override { return new CubicSpline(*this); }

protected:
    void computeSlopes() override;
};

// Bessel (parabolic-slope) spline: the slope at a knot is that of the parabola
// through the knot and its two neighbours; it reproduces quadratics exactly.
class BesselSpline : public Spline {
public:
    explicit BesselSpline(std::string name = "BesselSpline") : Spline(std::move(name)) {}
    const char* kind() const override { return "bessel"; }
    BesselSpline* clone() const override { return new BesselSpline(*this); }

protected:
    void computeSlopes() override;
};

}  // namespace Splines
