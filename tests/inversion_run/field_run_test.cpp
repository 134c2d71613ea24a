// The main road on the real field line: New, geometry, grid, picks, the run
// from the menu; the misfit it reaches, the coloured section it shows, a run
// stopped from the progress dialog and the restore of the model before it.
#include "run_fixture.h"

#include "views/colorpalettewidget.h"
#include "views/vtkviewer.h"

#include <QImage>
#include <limits>
#include <regex>
#include <vtkColorTransferFunction.h>
#include <vtkDoubleArray.h>
#include <vtkPoints.h>
#include <vtkRenderer.h>

namespace inversion_run {
namespace {

// The numbers after each "RMSE: [ms] " in the text, in order.
std::vector<double> loggedRmse(const std::string& text)
{
    std::vector<double> values;
    const std::regex entry(R"(RMSE: \[ms\] ([0-9.eE+-]+);)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        values.push_back(std::stod((*it)[1].str()));
    return values;
}

// The largest |c - t| (s) and the largest |c - t| / t over the picks > 0.
std::pair<double, double> ownMaxErrors(const TomoDocument& doc)
{
    double error = 0.0, relative = 0.0;
    for (const TravelTimeRecord& record : doc.ttArray)
        for (std::size_t k = 0; k < record.ttMisurati.size(); ++k) {
            const double t = record.ttMisurati[k];
            if (t > 0.0) {
                error = std::max(error, std::abs(record.ttCalcolati.at(k) - t));
                relative = std::max(relative, std::abs(record.ttCalcolati.at(k) - t) / t);
            }
        }
    return {error, relative};
}

// Where the renderer puts a world point, rows counted from the top.
QPoint pixelOf(vtkViewer& view, double x, double y, int height)
{
    view.renderer->SetWorldPoint(x, y, 0.0, 1.0);
    view.renderer->WorldToDisplay();
    const double* display = view.renderer->GetDisplayPoint();
    return QPoint(int(display[0]), height - 1 - int(display[1]));
}

bool whiteOrGrey(const QColor& colour)
{
    const int high = std::max({colour.red(), colour.green(), colour.blue()});
    const int low = std::min({colour.red(), colour.green(), colour.blue()});
    return high - low < 30;
}

bool near(const QColor& colour, const double rgb[3], int tolerance)
{
    return std::abs(colour.red() - int(std::lround(rgb[0] * 255))) <= tolerance &&
           std::abs(colour.green() - int(std::lround(rgb[1] * 255))) <= tolerance &&
           std::abs(colour.blue() - int(std::lround(rgb[2] * 255))) <= tolerance;
}

// Minimum and maximum of 1/slowness over the drawn cells.
std::pair<double, double> drawnVelocityRange(const TomoGrid& grid)
{
    double low = std::numeric_limits<double>::max(), high = -low;
    for (const GridCell& cell : grid.cells)
        if (cell.to_be_draw) {
            low = std::min(low, 1.0 / cell.slowness);
            high = std::max(high, 1.0 / cell.slowness);
        }
    return {low, high};
}

// The iteration misfit is measured before each step's smoothing: with the
// ray-based smoothing the field line's misfit is lowest after the first step
// and then settles above it (1.5, 2.2, 1.9 ms), so the road is taken with
// Gaussian smoothing, whose misfit falls step by step.
void gaussianSmoothing(runTomography_Dialog* d)
{
    d->ui->typeOfSmoothingCBox->setCurrentIndex(2);
}

TEST_F(RunTest, FieldSurveyFromNewToTheColouredSection)
{
    newPickedFieldSurvey(1.0, 20.0, 6);
    if (HasFatalFailure())
        return;
    TomoDocument& doc = window->tomoDoc;
    // The misfit of the starting model: rays through it on a copy.
    TomoDocument start = doc;
    start.logger = nullptr;
    start.traceRaysThreaded();
    const double startRmse = ownRmse(start);
    ASSERT_TRUE(std::isfinite(startRmse));

    QString summary;
    const auto seen = trigger(window->ui->actionRun_tomography_inversion, {answerRun(4, 20, gaussianSmoothing), readSummary(&summary)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Tomography Settings");
    EXPECT_EQ(seen[1].title, "Inversion results");

    // The misfit falls, and the summary reports the model's own.
    // One figure per step, the misfit of the model it reached, falling at
    // every step; then the summary's, that of the last.
    const std::vector<double> iterations = loggedRmse(log());
    const int steps = completedIterations(log());
    ASSERT_GE(steps, 2);
    ASSERT_EQ(iterations.size(), std::size_t(steps) + 1u);
    for (int k = 1; k < steps; ++k)
        EXPECT_LT(iterations[k], iterations[k - 1]) << k;
    EXPECT_EQ(iterations[steps], iterations[steps - 1]);
    const double finalRmse = ownRmse(doc);
    EXPECT_LT(finalRmse, startRmse);
    EXPECT_NE(summary.indexOf(QString::fromStdString("RMSE: [ms] " + printed(finalRmse * 1000.0) + ";")), -1)
        << summary.toStdString() << " own " << finalRmse * 1000.0;
    EXPECT_EQ(summary.count('\n'), 3);  // no attenuation line: attenuation is off
    // MaxError is the largest error of any pick, whichever pick has the
    // largest relative error; so never below the RMSE.
    const auto [maxError, maxRelative] = ownMaxErrors(doc);
    const std::string maxLine =
        "MaxError: [ms] " + printed(maxError * 1000.0) + "; [%] " + printed(maxRelative * 100.0) + "\n";
    EXPECT_NE(summary.indexOf(QString::fromStdString(maxLine)), -1) << summary.toStdString();
    EXPECT_GT(maxError, finalRmse);
    EXPECT_GT(doc.RMSE_tomography, 0.0);

    // The profile: tab 2, rays over the velocity, the result actions.
    Ui_morvelian_MainWindows& ui = *window->ui;
    EXPECT_EQ(ui.tabWidget->currentIndex(), 2);
    vtkViewer* view = ui.vtk_widget;
    EXPECT_EQ(view->showType, 4);
    EXPECT_TRUE(ui.actionShow_Tomographic_Profile->isEnabled() && ui.actionShow_Tomographic_Profile->isChecked());
    EXPECT_TRUE(ui.actionShow_rays->isEnabled() && ui.actionShow_rays->isChecked());
    EXPECT_TRUE(ui.menuShow_velocity_gradient->isEnabled());
    EXPECT_TRUE(ui.actionReset_View->isEnabled());
    EXPECT_TRUE(ui.actionVertical_average_velocity_profile->isEnabled());
    EXPECT_TRUE(ui.actionRestore_previous_model->isEnabled());
    for (QAction* off : {ui.actionVertical_Gradient, ui.actionNormalized_vertical_gradient,
                         ui.actionLaplacian_Gradient, ui.actionShow_Information_Density_Layer})
        EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
    EXPECT_FALSE(ui.actionShow_Attenuation_Tomography_Profile->isEnabled());
    EXPECT_TRUE(doc.modified);

    // The colour range is the model's: the drawn cells' velocities.
    const auto [low, high] = drawnVelocityRange(*doc.grid);
    EXPECT_NEAR(view->palette.min_db, low, 0.01);
    EXPECT_NEAR(view->palette.max_db, high, 0.01);
    double range[2];
    view->colorTransferFunction->GetRange(range);
    EXPECT_NEAR(range[0], low, 0.01);
    EXPECT_NEAR(range[1], high, 0.11);

    // The section in the picture: coloured (seen with the rays hidden, which
    // cover more of it the more picks there are), and each cell in its
    // palette colour.
    const int width = view->width(), height = view->height();
    ui.actionShow_rays->trigger();
    ASSERT_FALSE(ui.actionShow_rays->isChecked());
    const QImage section = view->renderToImage(width, height);
    ui.actionShow_rays->trigger();
    ASSERT_TRUE(ui.actionShow_rays->isChecked());
    const QImage image = view->renderToImage(width, height);
    ASSERT_FALSE(section.isNull() || image.isNull());
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    std::vector<vtkIdType> drawn;
    for (vtkIdType k = 0; k < view->points->GetNumberOfPoints(); ++k) {
        if (!doc.grid->cells[std::size_t(k)].to_be_draw)
            continue;
        drawn.push_back(k);
        const double* p = view->points->GetPoint(k);
        x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]), y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
    }
    ASSERT_GT(drawn.size(), 100u);
    // Inside the section: in each grid column, between its top and bottom drawn centres.
    const unsigned columns = doc.grid->col;
    int coloured = 0, all = 0;
    for (unsigned c = 0; c < columns; ++c) {
        double top = -1e300, bottom = 1e300, x = 0.0;
        for (vtkIdType k : drawn)
            if (unsigned(k) % columns == c) {
                const double* p = view->points->GetPoint(k);
                x = p[0], top = std::max(top, p[1]), bottom = std::min(bottom, p[1]);
            }
        if (top < bottom)
            continue;
        const QPoint upper = pixelOf(*view, x, top, height), lower = pixelOf(*view, x, bottom, height);
        for (int y = upper.y(); y <= lower.y(); ++y, ++all)
            coloured += !whiteOrGrey(section.pixelColor(upper.x(), y));
    }
    ASSERT_GT(all, 200);
    EXPECT_GT(coloured, all * 9 / 10) << coloured << " of " << all;

    // Cell centres with no ray or marker near them show their velocity's colour.
    int matching = 0, clear = 0;
    for (vtkIdType k : drawn) {
        const double* p = view->points->GetPoint(k);
        const QPoint at = pixelOf(*view, p[0], p[1], height);
        bool overlaid = false;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                overlaid = overlaid || whiteOrGrey(image.pixelColor(at + QPoint(dx, dy)));
        if (overlaid)
            continue;
        ++clear;
        const double* expected = view->colorTransferFunction->GetColor(view->velocityArray->GetValue(k));
        // The centre falls within a pixel of where the renderer puts it.
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                found = found || near(image.pixelColor(at + QPoint(dx, dy)), expected, 8);
        matching += found;
    }
    ASSERT_GE(clear, 20);
    EXPECT_GE(matching, clear * 9 / 10) << matching << " of " << clear;
}

TEST_F(RunTest, CancelStopsAfterTheIterationThenRestoreGivesBackTheModel)
{
    newPickedFieldSurvey(1.0, 20.0, 6);
    if (HasFatalFailure())
        return;
    TomoDocument& doc = window->tomoDoc;
    const std::vector<double> before = slownessOf(doc);
    const unsigned rows = doc.grid->righe, cols = doc.grid->col;

    DuringRun cancel(2, [](ProgressTomography_Dialog* d) {
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QString summary;
    const auto seen = trigger(window->ui->actionRun_tomography_inversion,
                              {answerRun(10, 3, [](runTomography_Dialog* d) { d->ui->minVelEdit->setValue(300); }),
                               readSummary(&summary)});
    EXPECT_TRUE(cancel.done);
    const std::string text = log();
    EXPECT_NE(text.find("external iteration 1 ... COMPLETED."), std::string::npos);
    // The run ends with the iteration under way at the click, if one was.
    EXPECT_EQ(text.find(cancel.firstIterationNotToComplete()), std::string::npos);
    EXPECT_EQ(countOf(text, "Stop Request by the user."), 1);
    EXPECT_EQ(countOf(text, "morvelian_MainWindows::on_tomo_stopped"), 1);
    // Everything after the loop still happens.
    EXPECT_EQ(progressDialog(), nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(summary.isEmpty());
    EXPECT_EQ(window->ui->tabWidget->currentIndex(), 2);
    EXPECT_EQ(window->ui->vtk_widget->showType, 4);
    EXPECT_TRUE(window->ui->actionShow_rays->isChecked());
    EXPECT_TRUE(window->ui->actionRestore_previous_model->isEnabled());

    // The model reached is whole and within the run's bounds where rays pass.
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_EQ(doc.grid->righe, rows);
    EXPECT_EQ(doc.grid->col, cols);
    EXPECT_EQ(doc.minVelocity, 300.0);
    int covered = 0;
    for (std::size_t i = 0; i < doc.grid->cells.size(); ++i) {
        const double s = doc.grid->cells[i].slowness;
        ASSERT_TRUE(std::isfinite(s) && s > 0.0) << i;
        if (i < doc.rayHits.size() && doc.rayHits[i] > 0) {
            ++covered;
            EXPECT_GE(1.0 / s, doc.minVelocity * (1 - 1e-9)) << i;
            EXPECT_LE(1.0 / s, doc.maxVelocity * (1 + 1e-9)) << i;
        }
    }
    EXPECT_GT(covered, 100);
    EXPECT_NE(slownessOf(doc), before);

    trigger(window->ui->actionRestore_previous_model, {});
    EXPECT_EQ(slownessOf(doc), before);  // bitwise
    EXPECT_FALSE(window->ui->actionRestore_previous_model->isEnabled());
    EXPECT_FALSE(doc.resetFromReference);
}

}  // namespace
}  // namespace inversion_run
