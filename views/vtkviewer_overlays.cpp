// The line overlays of the profile view: rays, geophone and shot markers and
// the refractor depths. Each is built into the renderer the caller passes
// (the view's own, or an off-screen one for pictures).
#include "views/vtkviewer.h"

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "refraction/model/refractiondata.h"
#include "tomography/tomogrid.h"
#include "views/profile_overlay_geometry.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

using profile::OverlayPoint;
using profile::PointRun;

namespace {

struct Rgb {
    unsigned char red, green, blue;
};

constexpr Rgb kGeophoneColour{20, 100, 140};
constexpr Rgb kShotColour{220, 120, 0};
constexpr Rgb kRayColour{100, 100, 104};
constexpr Rgb kRefractorColour{155, 155, 155};

// Every point of the runs, one line cell between each point of a run and the
// previous one, each line coloured `colour` (cell scalars).
vtkSmartPointer<vtkPolyData> runsPolyData(const std::vector<PointRun>& runs, Rgb colour)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();  // markers of a few decimetres at survey coordinates
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    auto colours = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colours->SetName("Colors");
    colours->SetNumberOfComponents(3);
    for (const PointRun& run : runs)
        for (std::size_t k = 0; k < run.size(); ++k) {
            const vtkIdType id = points->InsertNextPoint(run[k].x, run[k].y, 0.0);
            if (k == 0)
                continue;
            const vtkIdType line[2] = {id - 1, id};
            lines->InsertNextCell(2, line);
            colours->InsertNextTuple3(colour.red, colour.green, colour.blue);
        }
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    data->GetCellData()->SetScalars(colours);
    return data;
}

// An actor of the polydata; line width 0 keeps VTK's default.
void addLinesActor(vtkRenderer* target, vtkPolyData* data, float lineWidth)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(data);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    if (lineWidth > 0.0f)
        actor->GetProperty()->SetLineWidth(lineWidth);
    target->AddActor(actor);
}

// The ray's path in view coordinates; empty when a node index lies outside
// the grid's nodes (a ray traced in an earlier grid).
PointRun rayPath(const std::vector<int>& ray, const TomoGrid& grid, double xOffset)
{
    PointRun path;
    for (int node : ray) {
        if (node < 0 || std::size_t(node) >= grid.nodes.size())
            return {};
        path.push_back({grid.nodes[std::size_t(node)].x - xOffset, -grid.nodes[std::size_t(node)].z});
    }
    return path;
}

} // namespace

void vtkViewer::addRaysActor(vtkRenderer* target)
{
    if (!tomoDoc || !tomoDoc->grid)
        return;
    // One actor for every ray: hundreds of actors cost more to build, free
    // and draw than their lines.
    std::vector<PointRun> paths;
    paths.reserve(tomoDoc->rays.size());
    for (const std::vector<int>& ray : tomoDoc->rays) {
        PointRun path = rayPath(ray, *tomoDoc->grid, tomoDoc->xOffset);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    if (!paths.empty())
        addLinesActor(target, runsPolyData(paths, kRayColour), 0.0f);
}

void vtkViewer::addGeophoneMarker(vtkRenderer* target, double x, double y)
{
    addLinesActor(target, runsPolyData({profile::geophoneMarker(x, y, markerScale)}, kGeophoneColour), 2.0f);
}

void vtkViewer::addShotMarker(vtkRenderer* target, double x, double y)
{
    addLinesActor(target, runsPolyData({profile::shotMarker(x, y, markerScale)}, kShotColour), 2.0f);
}

// Every marker of a kind in one actor, as the rays: the same lines, one
// draw instead of one per receiver or shot.
void vtkViewer::addGeophoneMarkers(vtkRenderer* target)
{
    if (!tomoDoc)
        return;
    std::vector<PointRun> markers;
    for (const GeophoneString& string : tomoDoc->goephonesStringSet)
        for (const Pos2d& receiver : string)
            markers.push_back(profile::geophoneMarker(receiver.x, receiver.z, markerScale));
    if (!markers.empty())
        addLinesActor(target, runsPolyData(markers, kGeophoneColour), 2.0f);
}

void vtkViewer::addShotMarkers(vtkRenderer* target)
{
    if (!tomoDoc)
        return;
    std::vector<PointRun> markers;
    for (const TravelTimeRecord& shot : tomoDoc->ttArray)
        markers.push_back(profile::shotMarker(shot.shotPos2d.x, shot.shotPos2d.z, markerScale));
    if (!markers.empty())
        addLinesActor(target, runsPolyData(markers, kShotColour), 2.0f);
}

void vtkViewer::addRefractionActor(vtkRenderer* target)
{
    if (tomoDoc)
        tomoDoc->rebuildCoverageEnvelope();
    if (!refractionData)
        return;
    // Without a coverage envelope (no column with a drawn cell below the
    // first row was ever found) nothing says how deep the rays reach: the
    // depths are drawn untested.
    const Splines::BesselSpline* envelope = tomoDoc ? tomoDoc->coverageEnvelope.get() : nullptr;
    std::function<bool(double, double)> covered;
    if (envelope)
        covered = [envelope](double x, double gridZ) { return envelope->eval(x) > gridZ; };

    std::vector<PointRun> runs;
    const std::vector<RefractorLayer>& layers = refractionData->refractData.cData;
    // Results and branches may disagree after a geometry edit: read only the
    // refractors that have a branch, and only the points both lists hold.
    for (std::size_t i = 0; i < layers.size() && i < refractionData->phnt_A.size(); ++i)
        for (PointRun& run : profile::refractorRuns(layers[i].z, refractionData->phnt_A[i].pos, covered))
            runs.push_back(std::move(run));
    addLinesActor(target, runsPolyData(runs, kRefractorColour), 1.0f);
}
