// The line overlays: rays, geophone and shot markers and refractor depths,
// as geometry in a renderer and as pixels of a rendered profile.
#include "profile_fixture.h"
#include "render_fixture.h"
#include "scene_inspection.h"

#include "refraction/model/refractiondata.h"

#include <array>
#include <gtest/gtest.h>
#include <QApplication>
#include <vtkActor.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkPoints.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <set>

namespace {

constexpr int kWidth = 600, kHeight = 400;

// A flat 8 x 8 grid of 1 m cells (grid x = line x) with a velocity growing
// with depth; flatGrid numbers its nodes line by line, 9 per line.
struct SmallProfile {
    TomoDocument doc;
    RefractionData refraction{&doc};
    vtkViewer view;
    explicit SmallProfile(std::vector<bool> drawn = {})
    {
        std::vector<double> velocity;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                velocity.push_back(500.0 + 100.0 * r);
        doc.grid.reset(flatGrid(8, 8, velocity, std::move(drawn)));
        view.setTomoDocument(&doc);
        view.refractionData = &refraction;
        buildAllLayers(view);
    }
    static int node(int k, int line) { return line * 9 + k; }

    // One refractor branch at the given receiver x (elevation 0) and depths.
    void setRefractor(const std::vector<double>& xs, const std::vector<double>& depths)
    {
        refraction.phnt_A.assign(1, PhantomBranch());
        for (double x : xs)
            refraction.phnt_A[0].pos.push_back({x, 0.0});
        refraction.refractData.cData[0].z = depths;
    }

    // The overlay built alone into a fresh renderer.
    template <class Build>
    vtkSmartPointer<vtkRenderer> overlay(Build build)
    {
        auto target = vtkSmartPointer<vtkRenderer>::New();
        build(target.GetPointer());
        return target;
    }
};

// The colours of the line cells, as one value per line when all agree.
std::vector<int> lineColour(vtkPolyData* data)
{
    vtkDataArray* colours = data->GetCellData()->GetScalars();
    if (!colours || colours->GetNumberOfTuples() == 0)
        return {};
    std::vector<int> first = {int(colours->GetComponent(0, 0)), int(colours->GetComponent(0, 1)),
                              int(colours->GetComponent(0, 2))};
    for (vtkIdType k = 1; k < colours->GetNumberOfTuples(); ++k)
        for (int c = 0; c < 3; ++c)
            if (int(colours->GetComponent(k, c)) != first[std::size_t(c)])
                return {-1};
    return first;
}

TEST(ProfileOverlays, GeophoneMarkerOfScaleTwoHasTheTriangleAndStemVertices)
{
    SmallProfile f;
    f.view.markerScale = 2.0;
    auto target = f.overlay([&](vtkRenderer* r) { f.view.addGeophoneMarker(r, 10.0, 100.0); });
    ASSERT_EQ(actorsOf(target).size(), 1u);
    vtkPolyData* marker = polyDataOf(actorsOf(target)[0]);
    const double expected[5][2] = {{10, 100}, {9.4, 100.6}, {10.6, 100.6}, {10, 100}, {10, 99.4}};
    ASSERT_EQ(marker->GetNumberOfPoints(), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(marker->GetPoint(k)[0], expected[k][0]) << k;
        EXPECT_DOUBLE_EQ(marker->GetPoint(k)[1], expected[k][1]) << k;
    }
    EXPECT_EQ(marker->GetNumberOfLines(), 4);
    EXPECT_EQ(lineColour(marker), (std::vector<int>{20, 100, 140}));

    auto shot = f.overlay([&](vtkRenderer* r) { f.view.addShotMarker(r, 10.0, 100.0); });
    vtkPolyData* square = polyDataOf(actorsOf(shot)[0]);
    EXPECT_EQ(square->GetNumberOfPoints(), 7);
    EXPECT_EQ(square->GetNumberOfLines(), 6);
    EXPECT_DOUBLE_EQ(square->GetPoint(3)[0], 10.6);
    EXPECT_DOUBLE_EQ(square->GetPoint(3)[1], 100.6);
    EXPECT_DOUBLE_EQ(square->GetPoint(6)[1], 99.4);
    EXPECT_EQ(lineColour(square), (std::vector<int>{220, 120, 0}));
}

TEST(ProfileOverlays, AllMarkersOfAKindShareOneActor)
{
    SmallProfile f;
    f.doc.goephonesStringSet = {{{1.0, 0.0}, {2.0, 0.0}}, {{5.0, -1.0}}};
    f.doc.ttArray.resize(2);
    f.doc.ttArray[0].shotPos2d = {0.0, 0.0};
    f.doc.ttArray[1].shotPos2d = {7.0, 0.0};
    auto receivers = f.overlay([&](vtkRenderer* r) { f.view.addGeophoneMarkers(r); });
    ASSERT_EQ(actorsOf(receivers).size(), 1u);
    vtkPolyData* triangles = polyDataOf(actorsOf(receivers)[0]);
    EXPECT_EQ(triangles->GetNumberOfPoints(), 3 * 5);
    EXPECT_EQ(triangles->GetNumberOfLines(), 3 * 4);  // no line joins two markers
    EXPECT_DOUBLE_EQ(triangles->GetPoint(10)[0], 5.0);
    EXPECT_DOUBLE_EQ(triangles->GetPoint(10)[1], -1.0);
    EXPECT_EQ(lineColour(triangles), (std::vector<int>{20, 100, 140}));
    EXPECT_DOUBLE_EQ(actorsOf(receivers)[0]->GetProperty()->GetLineWidth(), 2.0);

    auto shots = f.overlay([&](vtkRenderer* r) { f.view.addShotMarkers(r); });
    ASSERT_EQ(actorsOf(shots).size(), 1u);
    vtkPolyData* squares = polyDataOf(actorsOf(shots)[0]);
    EXPECT_EQ(squares->GetNumberOfPoints(), 2 * 7);
    EXPECT_EQ(squares->GetNumberOfLines(), 2 * 6);
    EXPECT_EQ(lineColour(squares), (std::vector<int>{220, 120, 0}));

    f.doc.goephonesStringSet.clear();
    f.doc.ttArray.clear();
    EXPECT_TRUE(actorsOf(f.overlay([&](vtkRenderer* r) { f.view.addGeophoneMarkers(r); })).empty());
    EXPECT_TRUE(actorsOf(f.overlay([&](vtkRenderer* r) { f.view.addShotMarkers(r); })).empty());
}

TEST(ProfileOverlays, RaysAreDrawnOnlyWithNodesOfTheCurrentGrid)
{
    SmallProfile f;
    const int nodes = int(f.doc.grid->nodes.size());
    f.doc.rays = {{SmallProfile::node(1, 1), SmallProfile::node(3, 2), SmallProfile::node(6, 2)},
                  {SmallProfile::node(4, 4)},
                  {SmallProfile::node(1, 1), nodes},  // traced in a larger grid
                  {-1, SmallProfile::node(2, 2)}};
    auto target = f.overlay([&](vtkRenderer* r) { f.view.addRaysActor(r); });
    // The drawable rays in one actor: the first ray's 3 points and 2 lines;
    // a ray of one node has no line to draw.
    const std::vector<vtkActor*> actors = actorsOf(target);
    ASSERT_EQ(actors.size(), 1u);
    vtkPolyData* rays = polyDataOf(actors[0]);
    ASSERT_EQ(rays->GetNumberOfPoints(), 3);
    EXPECT_EQ(rays->GetNumberOfLines(), 2);
    EXPECT_DOUBLE_EQ(rays->GetPoint(1)[0], 3.0);
    EXPECT_DOUBLE_EQ(rays->GetPoint(1)[1], -2.0);
    EXPECT_DOUBLE_EQ(rays->GetPoint(2)[0], 6.0);
    EXPECT_DOUBLE_EQ(rays->GetPoint(2)[1], -2.0);
    EXPECT_EQ(lineColour(rays), (std::vector<int>{100, 100, 104}));
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    rays->GetLines()->GetCellAtId(1, count, ids);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);

    f.doc.grid.reset();
    EXPECT_TRUE(actorsOf(f.overlay([&](vtkRenderer* r) { f.view.addRaysActor(r); })).empty());
}

// Every line of the rays' actors as (from x, from y, to x, to y).
std::multiset<std::array<double, 4>> drawnLines(vtkRenderer* target)
{
    std::multiset<std::array<double, 4>> lines;
    for (vtkActor* actor : actorsOf(target)) {
        vtkPolyData* data = polyDataOf(actor);
        for (vtkIdType cell = 0; cell < data->GetNumberOfLines(); ++cell) {
            vtkIdType count = 0;
            const vtkIdType* ids = nullptr;
            data->GetLines()->GetCellAtId(cell, count, ids);
            EXPECT_EQ(count, 2);
            const double* from = data->GetPoint(ids[0]);
            const double x = from[0], y = from[1];
            const double* to = data->GetPoint(ids[1]);
            lines.insert({x, y, to[0], to[1]});
        }
    }
    return lines;
}

TEST(ProfileOverlays, RaysDrawEachEdgeOnceInEachDirection)
{
    // Rays of a shot share their first edges; a reciprocal ray runs back
    // along them; the same ray twice adds nothing.
    SmallProfile f;
    const int a = SmallProfile::node(0, 0), b = SmallProfile::node(1, 1), c = SmallProfile::node(2, 1),
              d = SmallProfile::node(2, 2), e = SmallProfile::node(3, 3);
    f.doc.rays = {{a, b, c}, {a, b, d, e}, {c, b, a}, {a, b, c}, {b, d}};
    auto target = f.overlay([&](vtkRenderer* r) { f.view.addRaysActor(r); });
    auto at = [](int node) { return std::array<double, 2>{double(node % 9), -double(node / 9)}; };
    auto line = [&](int from, int to) {
        return std::array<double, 4>{at(from)[0], at(from)[1], at(to)[0], at(to)[1]};
    };
    const std::multiset<std::array<double, 4>> expected{line(a, b), line(b, c), line(b, d),
                                                        line(d, e), line(c, b), line(b, a)};
    EXPECT_EQ(drawnLines(target), expected);
    for (vtkActor* actor : actorsOf(target))
        EXPECT_EQ(lineColour(polyDataOf(actor)), (std::vector<int>{100, 100, 104}));
}

TEST(ProfileOverlays, RefractorRunsByDepthCoverageAndListLengths)
{
    // The coverage envelope lies at the centre of the deepest drawn cell:
    // 7.5 m with every cell drawn; with only the top row drawn there is none
    // and the depths are drawn untested.
    std::vector<bool> topRowOnly(64, false);
    for (int c = 0; c < 8; ++c)
        topRowOnly[std::size_t(c)] = true;
    struct Case {
        const char* what;
        std::vector<bool> drawn;
        std::vector<double> xs, depths;
        int points, lines;
    } cases[] = {
        {"a zero depth splits the runs", {}, {1, 2, 3, 4}, {5, 0, 5, 5}, 3, 1},
        {"no pick is no depth", {}, {1, 2, 3}, {-99.9, 5, 5}, 2, 1},
        {"a depth below the coverage is skipped", {}, {1, 2, 3}, {5, 9, 5}, 2, 1},
        {"more depths than branch points", {}, {1, 2, 3}, {5, 5, 5, 5, 5, 5}, 3, 2},
        {"fewer depths than branch points", {}, {1, 2, 3, 4, 5}, {5, 5}, 2, 1},
        {"no coverage envelope", topRowOnly, {1, 2, 3}, {5, 50, 5}, 3, 2},
    };
    for (const Case& c : cases) {
        SmallProfile f(c.drawn);
        f.setRefractor(c.xs, c.depths);
        // Depths of a second refractor without a branch are not read.
        f.refraction.refractData.cData[1].z = {5, 5, 5};
        auto target = f.overlay([&](vtkRenderer* r) { f.view.addRefractionActor(r); });
        ASSERT_EQ(actorsOf(target).size(), 1u) << c.what;
        vtkPolyData* depths = polyDataOf(actorsOf(target)[0]);
        EXPECT_EQ(depths->GetNumberOfPoints(), c.points) << c.what;
        EXPECT_EQ(depths->GetNumberOfLines(), c.lines) << c.what;
        EXPECT_EQ(f.doc.coverageEnvelope.get() != nullptr, c.drawn.empty()) << c.what;
    }
}

// Whether a pixel near p (a few pixels around) has the colour.
bool colourNear(const QImage& image, QPoint p, int red, int green, int blue)
{
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && near(image.pixelColor(q), red, green, blue))
                return true;
        }
    return false;
}

TEST(ProfileOverlays, RaysMarkersAndRefractorInTheirColoursOverTheSection)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    SmallProfile f;
    f.doc.rays = {{SmallProfile::node(1, 1), SmallProfile::node(3, 2), SmallProfile::node(6, 2)}};
    f.doc.goephonesStringSet = {{{2.0, 0.0}, {4.0, 0.0}}};
    f.doc.ttArray.resize(1);
    f.doc.ttArray[0].shotPos2d = {6.0, 0.0};
    f.setRefractor({1, 2, 3, 4, 5, 6, 7}, {6, 6, 6, 6, 6, 6, 6});
    f.view.showRefraction = true;
    f.view.markerScale = 2.0;
    f.view.showTitle = false;
    f.view.showScalarBar = false;
    for (ColorPalette palette : builtInPalettes())
        if (palette.name == "Blue to red") {
            palette.min_db = 500.0;
            palette.max_db = 1200.0;
            f.view.setPalette(palette);
        }
    ASSERT_TRUE(showExposed(f.view, kWidth, kHeight));
    f.view.showProfile(4);
    // The picture for exports, and the frame on screen after Qt has composed
    // the window in the same GL context.
    const QImage picture = f.view.renderToImage(kWidth, kHeight);
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
    const QImage frame = f.view.grabFramebuffer();
    ASSERT_EQ(frame.size(), QSize(kWidth, kHeight));
    auto at = [&](double x, double y) { return pixelOf(f.view, x, y, kHeight); };

    const double s = 0.6;
    struct Probe {
        const char* what;
        double x, y;
        int red, green, blue;
    } probes[] = {
        {"ray, first segment", 2.0, -1.5, 100, 100, 104},
        {"ray, second segment", 4.5, -2.0, 100, 100, 104},
        {"geophone stem", 2.0, -s / 2, 20, 100, 140},
        {"geophone triangle top", 4.0, s, 20, 100, 140},
        {"geophone triangle side", 4.0 - s / 2, s / 2, 20, 100, 140},
        {"shot square top", 6.0, s, 220, 120, 0},
        {"shot square side", 6.0 + s, s / 2, 220, 120, 0},
        {"shot stem", 6.0, -s / 2, 220, 120, 0},
        {"refractor", 3.5, -6.0, 155, 155, 155},
    };
    for (const auto& [name, image] : {std::pair{"picture", picture}, std::pair{"screen", frame}}) {
        SCOPED_TRACE(name);
        for (const Probe& p : probes)
            EXPECT_TRUE(colourNear(image, at(p.x, p.y), p.red, p.green, p.blue))
                << p.what << ": " << describe(image.pixelColor(at(p.x, p.y)));
        // Away from every overlay the section keeps its own colour.
        EXPECT_FALSE(colourNear(image, at(5.0, -4.5), 100, 100, 104));
        EXPECT_FALSE(colourNear(image, at(5.0, -4.5), 155, 155, 155));
    }
}

} // namespace
