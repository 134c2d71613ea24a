// The dialog's result views drawn from the results the refraction data hold:
// by "Build profiles" step by step, and when the dialog opens on the results
// of an earlier build (this session's or a saved project's).
#include "refraction/refractionprocessingdialog.h"

#include "ui_refractionprocessingdialog.h"

#include "refraction/model/refractiondata.h"

#include <numeric>

namespace {

double mean(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

PlotSeries series(std::vector<double> x, std::vector<double> y, uint32_t colour)
{
    PlotSeries s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.colour = colour;
    s.altColour = 0x999999;
    s.penWidth = 1;
    s.mode = 0;
    return s;
}

std::vector<double> pointsX(const std::vector<Pos2d>& points)
{
    std::vector<double> x;
    for (const Pos2d& p : points)
        x.push_back(p.x);
    return x;
}

// The receiver points of positive depth: their x, the ground there and the
// refractor below it.
struct Boundary {
    std::vector<double> x, surface, refractor;
};

Boundary boundaryOf(const std::vector<Pos2d>& points, const std::vector<double>& z)
{
    Boundary b;
    for (std::size_t u = 0; u < z.size() && u < points.size(); ++u)
        if (z[u] > 0.0) {
            b.x.push_back(points[u].x);
            b.surface.push_back(points[u].z);
            b.refractor.push_back(points[u].z - z[u]);
        }
    return b;
}

} // namespace

void RefractionProcessingDialog::showOffsetCurves(const RefractorLayer& layer)
{
    ui->widgetTV->meanCurve = layer.tV;
    ui->widgetTV->offsetCurves = layer.tVs;
    ui->widgetTG->meanCurve = layer.tG;
    ui->widgetTG->offsetCurves = layer.tGs;
    for (editTravelTimesWidget* view : {ui->widgetTV, ui->widgetTG}) {
        view->autoYMin = false;
        view->update();
    }
}

void RefractionProcessingDialog::showVelocities(bool withLayer3)
{
    const RefractionResults& r = refractionData->refractData;
    const std::vector<double> x = pointsX(refractionData->phnt_A.at(0).pos);
    ui->widgetVelocity->series = {series(x, std::vector<double>(x.size(), r.v1), 0x008000),
                                  series(x, r.v2, 0x008080)};
    if (withLayer3)
        ui->widgetVelocity->series.push_back(series(x, r.v3, 0x800000));
    ui->widgetVelocity->autoYMin = true;
    ui->widgetVelocity->update();
}

void RefractionProcessingDialog::showProfile()
{
    const RefractionResults& r = refractionData->refractData;
    const std::vector<Pos2d>& points = refractionData->phnt_A.at(0).pos;
    const Boundary first = boundaryOf(points, r.cData.at(0).z);
    ui->widgetRefrProfile->series = {series(first.x, first.surface, 0x000000),
                                     series(first.x, first.refractor, 0x009900)};
    ui->widgetRefrProfile->setLayerVelocities({r.v1, mean(r.v2)});
    const Boundary second = boundaryOf(points, r.cData.size() > 1 ? r.cData[1].z : std::vector<double>());
    // A refractor with no point of positive depth is left out: as an empty
    // boundary it would hide the layer above it.
    if (!second.x.empty()) {
        ui->widgetRefrProfile->series.push_back(series(second.x, second.refractor, 0xaa0000));
        ui->widgetRefrProfile->setLayerVelocities({r.v1, mean(r.v2), mean(r.v3)});
    }
    ui->widgetRefrProfile->autoYMin = true;
    ui->widgetRefrProfile->update();
}

bool RefractionProcessingDialog::hasResults() const
{
    return refractionData && !refractionData->refractData.cData.empty() &&
           !refractionData->refractData.cData[0].z.empty() && !refractionData->phnt_A.empty();
}

// The results of an earlier build (this session's or a saved project's) are
// shown as the build left them: the dialog opens on them, not on empty plots.
void RefractionProcessingDialog::showStoredResults()
{
    clearResultViews();
    fillLayerLists();
    if (!document || !hasResults())
        return;
    const RefractionResults& r = refractionData->refractData;
    const std::size_t points = refractionData->phnt_A[0].pos.size();
    if (r.v2.size() != points || r.cData[0].z.size() != points)
        return;  // results of another line: nothing to draw them on
    showOffsetCurves(r.cData[0]);
    showVelocities(r.v3.size() == points);
    showProfile();
    finishBuild();
}

void RefractionProcessingDialog::clearResultViews()
{
    ui->widgetVelocity->clearSeries();
    ui->widgetRefrProfile->clearSeries();
    ui->widgetRefrProfile->setLayerVelocities({});
    showOffsetCurves(RefractorLayer());
}
