// Grid extent, topography, the working and reference models and the envelopes
// of the covered area.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "document/logger.h"
#include "document/tomodocument.h"
#include "tomography/grid_build.h"
#include "tomography/model_restore.h"
#include "platform/splines.h"
#include "tomography/survey_surface.h"
#include "tomography/tomogrid.h"

namespace {

void logLine(Logger* logger, const std::string& message, int level = 0)
{
    if (logger)
        logger->log(message, level);
}

// Keeps surveyX sorted and free of repeats; the first elevation at an x wins.
// A receiver beyond the last x is logged as "<x> insert".
void insertSurveyPoint(std::vector<double>& xs, std::vector<double>& elevations, double x, double elevation,
                       bool isReceiver, Logger* logger)
{
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] == x)
            return;
        if (xs[i] > x) {
            xs.insert(xs.begin() + std::ptrdiff_t(i), x);
            elevations.insert(elevations.begin() + std::ptrdiff_t(std::min(i, elevations.size())), elevation);
            return;
        }
    }
    if (!xs.empty() && isReceiver) {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << x << " insert";
        logLine(logger, text.str());
    }
    xs.push_back(x);
    elevations.push_back(elevation);
}

// A shot between receivers shapes the surface only where it lies on or above
// the line of the receivers around it (a crest between geophones). One below
// that line lies in a hole: the surface follows the receivers there, so that
// the hole makes no notch for the other shots' rays to pass under.
bool shotShapesSurface(const std::vector<double>& receiverX, const std::vector<double>& receiverElevation,
                       const Pos2d& shot)
{
    const std::size_t n = std::min(receiverX.size(), receiverElevation.size());
    const auto right = std::upper_bound(receiverX.begin(), receiverX.begin() + std::ptrdiff_t(n), shot.x);
    if (right == receiverX.begin() || right == receiverX.begin() + std::ptrdiff_t(n))
        return true;  // beyond the receivers, only the shots tell the surface
    const std::size_t i = std::size_t(right - receiverX.begin());
    const double x0 = receiverX[i - 1], x1 = receiverX[i];
    const double line = receiverElevation[i - 1] + (receiverElevation[i] - receiverElevation[i - 1]) * (shot.x - x0) / (x1 - x0);
    return shot.z >= line - kElevationTolerance;
}

// Receivers, then the shots that shape the surface, by the ordered insertion.
void insertSurveyPoints(const TomoDocument& doc, std::vector<double>& xs, std::vector<double>& elevations)
{
    for (const GeophoneString& spread : doc.goephonesStringSet)
        for (const Pos2d& p : spread)
            insertSurveyPoint(xs, elevations, p.x, p.z, true, doc.logger);
    const std::vector<double> receiverX = xs, receiverElevation = elevations;
    for (const TravelTimeRecord& shot : doc.ttArray)
        if (shotShapesSurface(receiverX, receiverElevation, shot.shotPos2d))
            insertSurveyPoint(xs, elevations, shot.shotPos2d.x, shot.shotPos2d.z, false, doc.logger);
}

// Rounds to hundredths, halves away from zero; the margin absorbs the binary
// representation of values such as 0.175.
double roundToHundredths(double v)
{
    const double scaled = v * 100.0;
    return std::round(scaled + std::copysign(1e-9, scaled)) / 100.0;
}

std::string fixedSixDecimals(double v)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(6);
    out << v;
    return out.str();
}

// Cell centre: halfway between the top corners in x, between the top-left and
// bottom-right corners in z.
Pos2d cellCentre(const TomoGrid& grid, const GridCell& cell)
{
    const GridNode& topLeft = grid.nodes[cell.top.front()];
    const GridNode& topRight = grid.nodes[cell.top.back()];
    const GridNode& bottomRight = grid.nodes[cell.bottom.back()];
    return {(topLeft.x + topRight.x) / 2.0, (topLeft.z + bottomRight.z) / 2.0};
}

// The survey line of the receivers and shots: x (shifted by the offset that
// puts the first point at 1 m) and elevations, as the topography is built on.
void surveyLine(const TomoDocument& doc, std::vector<double>& xs, std::vector<double>& elevations, double& offset)
{
    xs.clear();
    elevations.clear();
    double minX = DBL_MAX;
    for (const GeophoneString& spread : doc.goephonesStringSet)
        for (const Pos2d& p : spread)
            minX = std::min(minX, p.x);
    for (const TravelTimeRecord& shot : doc.ttArray)
        minX = std::min(minX, shot.shotPos2d.x);
    insertSurveyPoints(doc, xs, elevations);
    offset = 1.0 - minX;
    for (double& x : xs)
        x += offset;
}

template <class SplineType>
bool buildSpline(OwnedPtr<SplineType>& owner, const std::vector<double>& x, const std::vector<double>& y,
                 Logger* logger)
{
    auto spline = std::make_unique<SplineType>();
    try {
        spline->build(x, y);
    } catch (const std::invalid_argument& error) {
        logLine(logger, std::string("Cannot build the ") + spline->name() + ": " + error.what(), 1);
        return false;
    }
    owner.reset(spline.release());
    return true;
}

}  // namespace

GridExtent gridExtentOf(const TomoDocument& doc)
{
    double minX = DBL_MAX, maxX = -DBL_MAX, spacing = DBL_MAX;
    for (const GeophoneString& spread : doc.goephonesStringSet)
        for (std::size_t j = 0; j < spread.size(); ++j) {
            const double x = spread[j].x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            if (j > 0) {
                const double d = std::fabs(x - spread[j - 1].x);
                if (d != 0.0 && d < spacing)
                    spacing = d;
            }
        }
    for (const TravelTimeRecord& shot : doc.ttArray) {
        minX = std::min(minX, shot.shotPos2d.x);
        maxX = std::max(maxX, shot.shotPos2d.x);
    }
    logLine(doc.logger, "Minima spaziatura : " + fixedSixDecimals(spacing));
    return {maxX - minX + 2.0, roundToHundredths(spacing * 0.25), 1.0 - minX};
}

double gridColumnsFor(double length, double cellSide)
{
    if (!(cellSide > 0.0) || !(length > 0.0))
        return 0.0;
    return std::ceil(length / cellSide - 1e-9);
}

double TomoDocument::prepareGridExtent()
{
    const GridExtent extent = gridExtentOf(*this);
    insertSurveyPoints(*this, surveyX, surveyElevation);
    xOffset = extent.xOffset;
    cellSizeHints.push_back(extent.cellSizeHint);
    return extent.length;
}

namespace {

bool prepareGridTopography(TomoDocument& doc)
{
    doc.topography.reset();
    doc.grid.reset();
    doc.shotsOffSurface.clear();
    for (double& x : doc.surveyX)
        x += doc.xOffset;
    if (!buildSpline(doc.topography, doc.surveyX, doc.surveyElevation, doc.logger))
        return false;
    doc.shotsOffSurface = doc.shotsOffTheSurface();
    return true;
}

}  // namespace

GridGround gridGroundOf(const TomoDocument& doc)
{
    GridGround ground;
    surveyLine(doc, ground.surveyX, ground.surveyElevation, ground.xOffset);
    buildSpline(ground.topography, ground.surveyX, ground.surveyElevation, doc.logger);
    return ground;
}

void installGrid(TomoDocument& doc, GridGround ground, std::unique_ptr<TomoGrid> cells)
{
    doc.clearGrid();
    doc.surveyX = std::move(ground.surveyX);
    doc.surveyElevation = std::move(ground.surveyElevation);
    doc.xOffset = ground.xOffset;
    // The grid keeps its nodes only; the spline moves with its owner.
    doc.topography = std::move(ground.topography);
    doc.shotsOffSurface = doc.shotsOffTheSurface();
    if (cells)
        doc.grid.reset(cells.release());
}

std::unique_ptr<TomoGrid> gridOnTopography(int cols, int rows, double cellSide, int nodesPerSide,
                                           const Splines::LinearSpline& topography, const std::atomic<bool>* stop)
{
    const unsigned int c = unsigned(std::max(cols, 0)), r = unsigned(std::max(rows, 0));
    auto grid = std::make_unique<TomoGrid>(r, c, unsigned(std::max(nodesPerSide, 0)), cellSide, topography, stop);
    if (stop && stop->load())
        return nullptr;
    grid->applyTopography(topography);
    return grid;
}

void TomoDocument::buildGrid(int cols, int rows, double cellSide, int nodesPerSide)
{
    if (prepareGridTopography(*this))
        grid.reset(gridOnTopography(cols, rows, cellSide, nodesPerSide, *topography).release());
}

void TomoDocument::buildTopographySpline()
{
    surveyLine(*this, surveyX, surveyElevation, xOffset);
    logLine(logger, "Elevation size " + std::to_string(surveyX.size()));
    topography.reset();
    buildSpline(topography, surveyX, surveyElevation, logger);
}

bool TomoDocument::gridMatches(int cols, int rows, double cellSide, int nodesPerSide) const
{
    if (grid == nullptr || topography == nullptr || grid->cells.empty())
        return false;
    if (cols < 0 || rows < 0 || nodesPerSide < 0 || grid->col != unsigned(cols) || grid->righe != unsigned(rows)
        || grid->aLato != cellSide || grid->nV != unsigned(nodesPerSide))
        return false;
    std::vector<double> xs, elevations;
    double offset = 0.0;
    surveyLine(*this, xs, elevations, offset);
    return topography->knotsX() == xs && topography->knotsY() == elevations;
}

void TomoDocument::rebuildModelGrid()
{
    if (grid == nullptr || topography == nullptr)
        return;
    // Restore builds its grid again from the cells' values: the reference
    // keeps no links, which would hold gigabytes on a big survey.
    auto* copy = new TomoGrid(*grid);
    copy->timedLinks.clear();
    copy->linkStart.clear();
    referenceGrid.reset(copy);
    // A starting model has no misfit of its own, whatever a run before it left.
    referenceRMSE_tomography = has_tomographic_info ? RMSE_tomography : -1.0;
    referenceRMSE_attenuation = has_tomographic_info ? RMSE_attenuation : -1.0;
    resetFromReference = true;
    discardedModelInverted.reset();
}

void TomoDocument::rebuildFromReferenceModel()
{
    if (!ModelRestore::possible(*this))
        return;
    ModelRestore restore(*this);
    restore.build(*this, nullptr, nullptr);
    restore.handOverTo(*this);
}

void TomoDocument::buildCoverageEnvelope()
{
    if (grid == nullptr)
        return;
    TomoGrid& g = *grid;
    const int R = int(g.righe), C = int(g.col);
    std::vector<double> xs, zs;
    for (int c = 0; c < C; ++c) {
        bool covered = false;
        for (int r = R - 1; r >= 1; --r) {
            const std::size_t i = std::size_t(r) * std::size_t(C) + std::size_t(c);
            GridCell& cell = g.cells[i];
            if (!covered && i < rayHits.size() && rayHits[i] > 0) {
                const Pos2d centre = cellCentre(g, cell);
                xs.push_back(centre.x);
                zs.push_back(centre.z);
                covered = true;
            }
            cell.to_be_draw = covered;
        }
    }
    if (xs.size() >= 2)
        buildSpline(coverageEnvelope, xs, zs, logger);
}

void TomoDocument::buildVerticalProfiles()
{
    if (grid == nullptr)
        return;
    const TomoGrid& g = *grid;
    const int R = int(g.righe), C = int(g.col);
    std::vector<double> xs, zs;
    for (int c = 0; c < C && R > 1; ++c)
        for (int r = R - 1; r >= 1; --r) {
            const GridCell& cell = g.cells[std::size_t(r) * std::size_t(C) + std::size_t(c)];
            if (!cell.to_be_draw)
                continue;
            const Pos2d centre = cellCentre(g, cell);
            xs.push_back(centre.x - xOffset);
            zs.push_back(centre.z);
            break;
        }
    if (xs.size() >= 2)
        buildSpline(coverageEnvelope, xs, zs, logger);
}

void TomoDocument::resizeInfoDensity()
{
    if (grid != nullptr)
        info_density.resize(grid->cells.size(), -1.0);
}
