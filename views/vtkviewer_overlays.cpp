// The line overlays of the profile view: rays, geophone and shot markers and
// the refractor depths. Each is built into the renderer the caller passes
// (the view's own, or an off-screen one for pictures).
#include "views/vtkviewer.h"

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "refraction/model/refractiondata.h"
#include "tomography/tomogrid.h"
#include "views/profile_overlay_geometry.h"
#include "views/rays_fingerprint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkIdTypeArray.h>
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

constexpr std::size_t kRayEdgesPerActor = 100000;

// Line segments between points: two point indices a segment.
struct Segments {
    std::vector<OverlayPoint> points;
    std::vector<vtkIdType> ends;
};

// The points and one line cell a segment, each line coloured `colour` (cell
// scalars). Written straight into arrays of their final size: a big
// survey's rays have a hundred thousand segments.
vtkSmartPointer<vtkPolyData> segmentsPolyData(const Segments& segments, Rgb colour)
{
    const auto pointCount = vtkIdType(segments.points.size());
    const auto lineCount = vtkIdType(segments.ends.size() / 2);
    auto coordinates = vtkSmartPointer<vtkDoubleArray>::New();  // markers of a few decimetres at survey coordinates
    coordinates->SetNumberOfComponents(3);
    coordinates->SetNumberOfTuples(pointCount);
    double* xyz = coordinates->GetPointer(0);
    for (const OverlayPoint& point : segments.points) {
        *xyz++ = point.x;
        *xyz++ = point.y;
        *xyz++ = 0.0;
    }
    auto offsets = vtkSmartPointer<vtkIdTypeArray>::New();
    offsets->SetNumberOfValues(lineCount + 1);
    for (vtkIdType line = 0; line <= lineCount; ++line)
        offsets->SetValue(line, 2 * line);
    auto connectivity = vtkSmartPointer<vtkIdTypeArray>::New();
    connectivity->SetNumberOfValues(2 * lineCount);
    std::copy(segments.ends.begin(), segments.ends.begin() + 2 * lineCount, connectivity->GetPointer(0));
    auto colours = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colours->SetName("Colors");
    colours->SetNumberOfComponents(3);
    colours->SetNumberOfTuples(lineCount);
    unsigned char* rgb = colours->GetPointer(0);
    for (vtkIdType line = 0; line < lineCount; ++line) {
        *rgb++ = colour.red;
        *rgb++ = colour.green;
        *rgb++ = colour.blue;
    }

    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetData(coordinates);
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    lines->SetData(offsets, connectivity);
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    data->GetCellData()->SetScalars(colours);
    return data;
}

// Every point of the runs, one line cell between each point of a run and the
// previous one.
vtkSmartPointer<vtkPolyData> runsPolyData(const std::vector<PointRun>& runs, Rgb colour)
{
    Segments segments;
    for (const PointRun& run : runs)
        for (std::size_t k = 0; k < run.size(); ++k) {
            segments.points.push_back(run[k]);
            if (k == 0)
                continue;
            const auto id = vtkIdType(segments.points.size()) - 1;
            segments.ends.push_back(id - 1);
            segments.ends.push_back(id);
        }
    return segmentsPolyData(segments, colour);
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

// Whether every node of the ray lies in the grid (a ray traced in an earlier
// grid may name others).
bool rayInGrid(const std::vector<int>& ray, const TomoGrid& grid)
{
    return std::all_of(ray.begin(), ray.end(),
                       [&](int node) { return node >= 0 && std::size_t(node) < grid.nodes.size(); });
}

// Directed edges between grid nodes, for one pass over a survey's rays: a
// table of twice their segments, open addressing. Standard sets spent most
// of a frame's build allocating their nodes.
class EdgeSet {
public:
    explicit EdgeSet(std::size_t segments)
    {
        int bits = 4;
        while ((std::size_t(1) << bits) < 2 * segments)
            ++bits;
        table.assign(std::size_t(1) << bits, 0);
        shift = 64 - bits;
    }

    // True when the edge was not in the set yet. Nodes are not negative.
    bool insert(int from, int to)
    {
        const std::uint64_t key = (std::uint64_t(unsigned(from)) << 32 | unsigned(to)) + 1;  // 0: an empty slot
        const std::size_t mask = table.size() - 1;
        for (std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift);; at = (at + 1) & mask) {
            if (table[at] == key)
                return false;
            if (table[at] == 0) {
                table[at] = key;
                return true;
            }
        }
    }

private:
    std::vector<std::uint64_t> table;
    int shift = 60;
};

// The rays as the graph edges they run along, each edge once a direction, in
// groups of at most `perGroup` edges. A shot's rays share most of their way
// near the source: a survey's rays hold several times more segments than
// distinct edges, and drawing a line again over itself changes no pixel. An
// edge run both ways is drawn both ways, since the pixels at a line's ends
// depend on its direction.
std::vector<Segments> rayEdges(const std::vector<std::vector<int>>& rays, const TomoGrid& grid, double xOffset,
                               std::size_t perGroup)
{
    std::size_t segments = 0;
    for (const std::vector<int>& ray : rays)
        segments += ray.empty() ? 0 : ray.size() - 1;
    EdgeSet drawn(segments);
    std::vector<Segments> groups(1);
    std::vector<vtkIdType> pointOfNode(grid.nodes.size(), -1);  // in the last group
    std::vector<int> nodesOfGroup;
    auto pointOf = [&](int node) {
        vtkIdType& point = pointOfNode[std::size_t(node)];
        if (point < 0) {
            point = vtkIdType(groups.back().points.size());
            groups.back().points.push_back({grid.nodes[std::size_t(node)].x - xOffset, -grid.nodes[std::size_t(node)].z});
            nodesOfGroup.push_back(node);
        }
        return point;
    };
    // Most grids have no link round the ground: their rays skip the look-up.
    const bool anyBent = grid.bentLinks > 0;
    for (const std::vector<int>& ray : rays) {
        if (!rayInGrid(ray, grid))
            continue;
        for (std::size_t k = 1; k < ray.size(); ++k) {
            if (!drawn.insert(ray[k - 1], ray[k]))
                continue;
            if (groups.back().ends.size() / 2 >= perGroup) {
                groups.emplace_back();
                for (int node : nodesOfGroup)
                    pointOfNode[std::size_t(node)] = -1;
                nodesOfGroup.clear();
            }
            // A link over a bend of the ground runs round it: drawn as a
            // chord, the ray would cross the air.
            Segments& group = groups.back();
            vtkIdType from = pointOf(ray[k - 1]);
            const std::vector<std::array<double, 2>> bends =
                anyBent ? grid.groundBendsBetween(ray[k - 1], ray[k]) : std::vector<std::array<double, 2>>();
            for (const std::array<double, 2>& bend : bends) {
                const vtkIdType at = vtkIdType(group.points.size());
                group.points.push_back({bend[0] - xOffset, bend[1]});
                group.ends.push_back(from);
                group.ends.push_back(at);
                from = at;
            }
            group.ends.push_back(from);
            group.ends.push_back(pointOf(ray[k]));
        }
    }
    return groups;
}

} // namespace

vtkViewer::RayLines vtkViewer::rayLinesOf(const TomoDocument* doc)
{
    RayLines lines;
    if (!doc || !doc->grid)
        return lines;
    // Rays share actors (one actor a ray costs more to build, free and draw
    // than the lines), each of a bounded size: a picture is drawn an actor at
    // a time.
    for (const Segments& edges : rayEdges(doc->rays, *doc->grid, doc->xOffset, kRayEdgesPerActor))
        if (!edges.ends.empty())
            lines.push_back(segmentsPolyData(edges, kRayColour));
    // The lines' bounds worked out here (VTK keeps them): a camera reset
    // walked every point of a big survey's rays, a good part of a second on
    // the window's thread, where the lines were built beside it.
    for (const vtkSmartPointer<vtkPolyData>& line : lines) {
        double bounds[6];
        line->GetCellsBounds(bounds);
    }
    return lines;
}

void vtkViewer::keepRayLines(RayLines lines, std::uint64_t raysPrint)
{
    raysKept = std::move(lines);
    raysKeptFingerprint = raysPrint != 0 ? raysPrint : raysFingerprint(tomoDoc);
}

const vtkViewer::RayLines* vtkViewer::keptRayLines() const
{
    return raysKeptFingerprint != 0 && raysKeptFingerprint == raysFingerprint(tomoDoc) ? &raysKept : nullptr;
}

const vtkViewer::RayLines& vtkViewer::rayLinesToDraw(const RayLines* given, std::uint64_t givenPrint)
{
    if (given) {
        if (given != &raysKept) {
            givenRaysFingerprinted += givenPrint == 0 ? 1 : 0;
            keepRayLines(*given, givenPrint);
        }
    } else if (!keptRayLines()) {
        ++rayLinesBuiltHere;
        keepRayLines(rayLines());
    }
    return raysKept;
}

void vtkViewer::addRayLines(vtkRenderer* target, const RayLines& lines)
{
    for (const vtkSmartPointer<vtkPolyData>& line : lines)
        addLinesActor(target, line, 0.0f);
}

void vtkViewer::addRaysActor(vtkRenderer* target)
{
    addRayLines(target, rayLines());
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
