// The result views in the real main window: palettes after start, the
// profile coloured from a document's grid, and the two amplitude plots.
#include "common/mainwindow_fixture.h"

#include "ui_morvelian_mainwindows.h"

#include "platform/splines.h"
#include "tomography/tomogrid.h"
#include "views/colorpalettewidget.h"

#include <QApplication>
#include <QImage>
#include <cmath>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkStructuredGrid.h>

namespace {

bool saturated(const QColor& colour)
{
    const int high = std::max({colour.red(), colour.green(), colour.blue()});
    const int low = std::min({colour.red(), colour.green(), colour.blue()});
    return high - low > 100;
}

TEST_F(MainWindowTest, StartsWithTheNineBuiltInPalettesAndTheViewInRgb)
{
    const char* names[] = {"RGB",          "Silva viridis",   "Vulcanic magma", "Black to White", "White to Black",
                           "Blue to red",  "Tropical parula", "Dark rainbow",   "Early winter"};
    ASSERT_EQ(window->palettes.palettes.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(window->palettes.palettes[i].name, names[i]);
    EXPECT_EQ(window->palettes.curr_palette, 0u);
    const ColorPalette& shown = window->ui->vtk_widget->palette;
    EXPECT_EQ(shown.name, "RGB");
    EXPECT_EQ(shown.color_gradient.size(), 7u);
    EXPECT_FALSE(shown.is_editable);
    // The editor sits under the profile view, which takes the space.
    ASSERT_NE(window->paletteWidget, nullptr);
    EXPECT_EQ(window->paletteWidget->palette.name, "RGB");
    EXPECT_EQ(window->ui->vtk_layout->indexOf(window->paletteWidget), 1);
    EXPECT_EQ(window->ui->vtk_layout->stretch(0), 2);
}

// Sampled pixels with a strong colour, and how many hue sextants they cover.
std::pair<int, std::size_t> colouredPixels(const QImage& image)
{
    int coloured = 0;
    std::set<int> hues;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor colour = image.pixelColor(x, y);
            if (saturated(colour)) {
                ++coloured;
                hues.insert(colour.hue() / 60);
            }
        }
    return {coloured, hues.size()};
}

TEST_F(MainWindowTest, LayersOfTheDocumentsGridRenderColouredCells)
{
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{0.0, 200.0}, std::vector<double>{50.0, 40.0});
    const unsigned rows = 6, cols = 20;
    std::vector<double> slowness;
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c)
            slowness.push_back(1.0 / (500.0 + 150.0 * r + 30.0 * r * r + 8.0 * c + 0.5 * c * c));
    TomoDocument& doc = window->tomoDoc;
    doc.grid.reset(new TomoGrid(rows, cols, 3, 5.0, slowness, ground));
    doc.xOffset = 1.0;
    doc.has_attenuation = true;
    doc.Q_freq = 40.0;
    for (unsigned k = 0; k < rows * cols; ++k)
        doc.info_density.push_back(double((k * 13) % 17));
    vtkViewer* view = window->ui->vtk_widget;
    // What an inversion run does: the velocity layer, the palette range from
    // the model, the profile, then the other layers.
    view->buildVelocityLayer();
    window->update_palette_min_max_from_model();
    view->showProfile(5);
    ASSERT_NE(view->grid, nullptr);
    EXPECT_EQ(view->grid->GetNumberOfPoints(), vtkIdType(rows * cols));
    EXPECT_EQ(view->grid->GetPointData()->GetScalars(), view->velocityArray.Get());
    EXPECT_EQ(view->palette.name, "RGB");
    EXPECT_DOUBLE_EQ(view->palette.min_db, view->layerRange(ProfileLayer::Velocity).first);
    EXPECT_DOUBLE_EQ(view->palette.max_db, view->layerRange(ProfileLayer::Velocity).second);
    const auto [velocityPixels, velocityHues] = colouredPixels(view->renderToImage(800, 500));
    EXPECT_GT(velocityPixels, 5000);  // a good part of the 100 000 sampled pixels
    EXPECT_GE(velocityHues, 3u);      // the RGB palette: blue, cyan, green, yellow, red

    view->buildDerivedLayers();
    // Each layer over the palette range of its own values, as the view commands set it.
    for (auto [type, layer] : {std::pair{7, ProfileLayer::VerticalGradient}, {10, ProfileLayer::NormalizedGradient},
                               {13, ProfileLayer::Laplacian}, {16, ProfileLayer::InformationDensity},
                               {19, ProfileLayer::Attenuation}, {22, ProfileLayer::QFactor}}) {
        window->palettes.setAllMin(view->layerRange(layer).first);
        window->palettes.setAllMax(view->layerRange(layer).second);
        view->setPalette(window->palettes.currentPalette());
        view->showProfile(type);
        ASSERT_NE(view->grid->GetPointData()->GetScalars(), nullptr) << type;
        const auto [pixels, hues] = colouredPixels(view->renderToImage(800, 500));
        EXPECT_GT(pixels, 2000) << type;
        EXPECT_GE(hues, 1u) << type;
    }
}

// Three shots on one spread of five geophones, 5 m apart.
void amplitudeSurvey(TomoDocument& doc)
{
    doc.goephonesStringSet = {{{0.0, 0.0}, {5.0, 0.0}, {10.0, 0.0}, {15.0, 0.0}, {20.0, 0.0}}};
    doc.ttArray.resize(3);
    doc.att_array.resize(3);
    for (int i = 0; i < 3; ++i) {
        doc.ttArray[i].indexStesa = 0;
        doc.ttArray[i].ttMisurati.assign(5, 0.0);
        doc.att_array[i].measured_amplitude = {std::exp(1.0 + i), std::exp(2.0 + i), -2.0, std::exp(3.0 + i),
                                               std::exp(2.5 + i)};
        doc.att_array[i].attenuation = {1.0 + i, 3.0 + i, 4.0 + i, 6.0 + i, 7.0 + i};
        doc.att_array[i].computed_attenuation = {2.0, 2.0, 2.0, 2.0, 2.0};
    }
}

// Column of a data x and row of a data y in the plot's last paint.
int columnOf(const plot_attenuation& plot, double x)
{
    const double range = plot.xMax - plot.xMin;
    return int((x - plot.xMin + range * 0.05) * (int(plot.plotWidth) / (range * 1.1)) + plot.marginWidth / 2.0);
}

int rowOf(const plot_attenuation& plot, double y)
{
    const int height = int(plot.plotHeight);
    return int(height - (y - plot.yMin) * (height / ((plot.yMax - plot.yMin) * 1.1)) + plot.marginHeight / 2.0);
}

bool redAround(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(x, y + dy) == QColor(255, 0, 0))
            return true;
    return false;
}

TEST_F(MainWindowTest, AmplitudePlotShowsLogCurvesWithGapsAndTheNextShotInRed)
{
    amplitudeSurvey(window->tomoDoc);
    window->on_actionNext_file_triggered();  // shot 0
    plot_attenuation* plot = window->ui->plotAttPreview;
    EXPECT_EQ(plot->selectedShot, 0);
    EXPECT_EQ(plot->yLabel, "log(Signal intensity)");
    EXPECT_EQ(plot->xLabel, "(m)");
    plot->resize(500, 320);
    const QImage image = plot->grab().toImage();
    ASSERT_EQ(plot->series.size(), 3u);
    EXPECT_TRUE(std::isnan(plot->series[0].y[2]));
    EXPECT_DOUBLE_EQ(plot->series[1].y[3], 4.0);
    // The red curve of shot 0: from ln 1 to ln 2 over 0..5 m, nothing over the gap at 10 m.
    EXPECT_TRUE(redAround(image, columnOf(*plot, 2.5), rowOf(*plot, 1.5)));
    EXPECT_TRUE(redAround(image, columnOf(*plot, 17.5), rowOf(*plot, 2.75)));
    for (double x : {7.5, 10.0, 12.5})
        for (int y = 0; y < image.height(); ++y)
            ASSERT_NE(image.pixelColor(columnOf(*plot, x), y), QColor(255, 0, 0)) << x;
    // The next shot is red instead.
    window->on_actionNext_file_triggered();
    const QImage next = plot->grab().toImage();
    EXPECT_FALSE(redAround(next, columnOf(*plot, 2.5), rowOf(*plot, 1.5)));
    EXPECT_TRUE(redAround(next, columnOf(*plot, 2.5), rowOf(*plot, 2.5)));
}

TEST_F(MainWindowTest, AttenuationPlotDrawsTheComputedAttenuationDashedRed)
{
    amplitudeSurvey(window->tomoDoc);
    plot_attenuation* plot = window->ui->target_att_plot;
    EXPECT_EQ(plot->dbMode, 1);
    EXPECT_EQ(plot->yLabel, "(dB)");
    plot->resize(500, 320);
    const QImage image = plot->grab().toImage();
    ASSERT_EQ(plot->series.size(), 6u);
    EXPECT_EQ(plot->series[1].mode, 3);
    // Along the computed curve (2 dB everywhere) red dashes alternate with gaps.
    int red = 0, other = 0;
    for (int x = columnOf(*plot, 1.0); x <= columnOf(*plot, 19.0); ++x)
        (redAround(image, x, rowOf(*plot, 2.0)) ? red : other)++;
    EXPECT_GT(red, 20);
    EXPECT_GT(other, 5);
    // The measured curves are not red: the plot has no selected shot.
    EXPECT_EQ(plot->selectedShot, -1);
    EXPECT_FALSE(redAround(image, columnOf(*plot, 2.5), rowOf(*plot, 4.0)));  // shot 2, measured
}

} // namespace
