// The starting-model command through the real window: the rows the dialog
// opens with, Add and Remove, and the model built on OK, checked against
// SciPy's natural cubic spline through the same knots.
#include "common/mainwindow_fixture.h"

#include "ui_morvelian_mainwindows.h"
#include "ui_select_speed_dialog.h"
#include "ui_setvelocitywidget.h"

#include "common/dialog_buttons.h"
#include "common/recording_device.h"
#include "platform/splines.h"
#include "tomography/tomogrid.h"
#include "views/draw1dvelocityprofile.h"
#include "views/select_speed_dialog.h"
#include "views/setvelocitywidget.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <cstdio>
#include <locale>
#include <sstream>

namespace {

using Layers = std::vector<VelocityLayer>;

// Reads every dialog row back through getValues, in the order of d->rows, so the rows can be
// compared layer by layer with an expected list.
Layers rowsOf(const select_speed_Dialog* d)
{
    Layers layers;
    for (const setVelocityWidget* row : d->rows) {
        VelocityLayer l;
        row->getValues(l.topDepth, l.topVelocity, l.bottomDepth, l.bottomVelocity);
        layers.push_back(l);
    }
    return layers;
}

// The size is checked with ASSERT first, so the loop never indexes past the shorter vector. Each
// field then uses EXPECT_DOUBLE_EQ (within 4 ULPs) and is tagged with the label and the row index.
void expectLayers(const Layers& got, const Layers& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].topDepth, want[i].topDepth) << what << " row " << i;
        EXPECT_DOUBLE_EQ(got[i].topVelocity, want[i].topVelocity) << what << " row " << i;
        EXPECT_DOUBLE_EQ(got[i].bottomDepth, want[i].bottomDepth) << what << " row " << i;
        EXPECT_DOUBLE_EQ(got[i].bottomVelocity, want[i].bottomVelocity) << what << " row " << i;
    }
}

// Velocities of scipy.interpolate.CubicSpline(bc_type='natural') at the depths.
std::vector<double> scipyNaturalSpline(const std::vector<double>& x, const std::vector<double>& y,
                                       const std::vector<double>& at)
{
    // Each value is followed by a comma, so {0, 10} becomes "0,10,", which Python accepts inside a
    // list literal. Precision 17 lets every double survive the round trip.
    auto list = [](const std::vector<double>& v) {
        std::ostringstream out;
        out.precision(17);
        for (double d : v)
            out << d << ",";
        return out.str();
    };
    // The script prints one repr(float) per depth, one per line, and the read loop below parses
    // those lines.
    const std::string script = "from scipy.interpolate import CubicSpline\n"
                               "s = CubicSpline([" + list(x) + "], [" + list(y) + "], bc_type='natural')\n"
                               "for z in [" + list(at) + "]: print(repr(float(s(z))))\n";
    // stderr is discarded, so a missing python3 or SciPy shows only as fewer values than depths.
    // The caller compares the counts to decide whether to skip.
    const std::string command = "/usr/bin/python3 -c \"" + script + "\" 2>/dev/null";
    std::vector<double> values;
    // If popen fails, an empty vector comes back, and the caller treats it the same as a missing
    // SciPy.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return values;
    char line[128];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        // The classic locale parses '.' as the decimal point whatever the process locale is, which
        // matches Python's repr output.
        in.imbue(std::locale::classic());
        double v = 0.0;
        // A line that does not start with a number is dropped rather than stored as zero.
        if (in >> v)
            values.push_back(v);
    }
    pclose(pipe);
    return values;
}

class StartingModel : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // If the base fixture skipped, the window may not be usable, so the setup stops here.
        if (IsSkipped())
            return;
        // A flat line with a grid of 40 rows of 0.5 m cells: 20 m deep.
        TomoDocument& doc = window->tomoDoc;
        // Three geophones lie on y = 0, over a flat ground line from x 0 to 20 at height 0.
        doc.goephonesStringSet = {GeophoneString{{0.0, 0.0}, {5.0, 0.0}, {10.0, 0.0}}};
        auto* ground = new Splines::LinearSpline;
        ground->build(std::vector<double>{0.0, 20.0}, std::vector<double>{0.0, 0.0});
        doc.topography.reset(ground);
        // The later test reads righe 40, col 12, nV 6 and aLato 0.5 back from this grid. Forty
        // rows of 0.5 m give the 20 m depth that the default layer spans.
        doc.grid.reset(new TomoGrid(40, 12, 6, 0.5, *ground));
        // Setting this flag first lets the tests check whether the command clears it when it
        // rebuilds the grid.
        doc.has_tomographic_info = true;
        window->setDocumentUiEnabled(true);
    }

    // Queues the dialog answers, triggers the menu action and returns the modals that appeared.
    // Any modal with no queued answer counts as unexpected and fails the test.
    std::vector<ModalScript::Seen> runCommand(std::vector<ModalScript::Answer> answers)
    {
        ModalScript script(std::move(answers));
        window->ui->actionDefine_model_velocity->trigger();
        EXPECT_EQ(script.unexpected(), 0);
        return script.seen();
    }
};

ModalScript::Answer onModelDialog(std::function<void(select_speed_Dialog*)> act)
{
    return withDialog<select_speed_Dialog>(std::move(act));
}

TEST_F(StartingModel, DefaultLayerAddAndRemove)
{
    Layers opened;
    runCommand({onModelDialog([&](select_speed_Dialog* d) {
        opened = rowsOf(d);
        pressButton(d, QDialogButtonBox::Cancel);
    })});
    // The default layer runs from 0 m at 300 m/s to the grid depth of 20 m at 2500 m/s. After
    // Cancel the document holds that same default, yet modified stays false.
    expectLayers(opened, {{0, 300, 20, 2500}}, "opened");
    expectLayers(window->tomoDoc.velocityLayers, {{0, 300, 20, 2500}}, "kept after Cancel");
    EXPECT_FALSE(window->tomoDoc.modified);

    struct Step {
        const char* what;
        std::function<void(select_speed_Dialog*)> act;
        Layers rows;
    };
    // Builds an action that ticks the checkbox of each listed row and then presses Remove once.
    auto mark = [](std::vector<int> which) {
        return [which](select_speed_Dialog* d) {
            for (int i : which)
                d->rows[std::size_t(i)]->ui->checkBox->setChecked(true);
            d->ui->removeButton->click();
        };
    };
    auto add = [](select_speed_Dialog* d) { d->ui->addButton->click(); };
    // Each step acts on the rows left by the step before. Add splits the last row at its middle
    // with the interpolated velocity: 0–20 m at 300–2500 becomes 0–10 at 300–1400 and 10–20 at
    // 1400–2500. The second Add splits at 15 m with 1950. Removing the first row moves the next
    // row's top to 0 but keeps 1400. Removing the last row stretches the remaining bottom to 20
    // but keeps 1950. Removing the only row brings back the default.
    const Step steps[] = {
        {"Add", add, {{0, 300, 10, 1400}, {10, 1400, 20, 2500}}},
        {"Add again", add, {{0, 300, 10, 1400}, {10, 1400, 15, 1950}, {15, 1950, 20, 2500}}},
        {"Remove the first of three", mark({0}), {{0, 1400, 15, 1950}, {15, 1950, 20, 2500}}},
        {"Remove the last of two", mark({1}), {{0, 1400, 20, 1950}}},
        {"Remove every row", mark({0}), {{0, 300, 20, 2500}}},
    };
    runCommand({onModelDialog([&](select_speed_Dialog* d) {
        for (const Step& step : steps) {
            step.act(d);
            expectLayers(rowsOf(d), step.rows, step.what);
            // The list widget and the plot's layers must stay in step with the rows after every
            // step.
            EXPECT_EQ(d->ui->listWidget->count(), int(step.rows.size())) << step.what;
            EXPECT_EQ(d->ui->widget->layers.size(), step.rows.size()) << step.what;
        }
        pressButton(d, QDialogButtonBox::Cancel);
    })});
}

TEST_F(StartingModel, OneLayerFillsEveryRowFromTheNaturalSpline)
{
    // A project path lets the title's trailing " * " marker be checked after OK.
    window->hasProjectFile = true;
    window->projectPath = "/surveys/line.morvl";
    // The old grid's address is kept to show that OK puts a new grid object in place.
    const TomoGrid* before = window->tomoDoc.grid.get();
    runCommand({onModelDialog([](select_speed_Dialog* d) { pressButton(d, QDialogButtonBox::Ok); })});

    const TomoDocument& doc = window->tomoDoc;
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_NE(doc.grid.get(), before);
    EXPECT_EQ(doc.grid->righe, 40u);
    EXPECT_EQ(doc.grid->col, 12u);
    EXPECT_EQ(doc.grid->nV, 6u);
    EXPECT_DOUBLE_EQ(doc.grid->aLato, 0.5);
    // Building a starting model clears the earlier tomographic flag and marks the document
    // modified.
    EXPECT_FALSE(doc.has_tomographic_info);
    EXPECT_TRUE(doc.modified);
    EXPECT_TRUE(window->windowTitle().endsWith(" * "));
    expectLayers(doc.velocityLayers, {{0, 300, 20, 2500}}, "stored");

    // Each grid row r is sampled at depth r * 0.5, so row 0 is at 0 m and row 20 is at 10 m.
    std::vector<double> depths;
    for (unsigned r = 0; r < doc.grid->righe; ++r)
        depths.push_back(r * 0.5);
    // The knots are the layer top (0 m, 300), its middle (10 m, 1400) and its bottom offset to
    // 19.99 m (2500). The spline is evaluated at each row depth.
    const std::vector<double> expected = scipyNaturalSpline({0, 10, 20.0 - 0.01}, {300, 1400, 2500}, depths);
    // Fewer values than depths means python3 or SciPy could not run, so the test skips rather than
    // fails.
    if (expected.size() != depths.size())
        GTEST_SKIP() << "SciPy is not available under /usr/bin/python3";
    for (unsigned r = 0; r < doc.grid->righe; ++r)
        for (unsigned c = 0; c < doc.grid->col; ++c) {
            // Cells are stored row by row, col per row, and velocity is the reciprocal of
            // slowness. Every column of a row must match that row's spline value within a relative
            // 1e-9.
            const double velocity = 1.0 / doc.grid->cells[r * doc.grid->col + c].slowness;
            ASSERT_NEAR(velocity, expected[r], 1e-9 * expected[r]) << "row " << r << " column " << c;
        }
    // Cell 0 is depth 0 and must give 300. Cell 20 * 12 is row 20, column 0, at 10 m, so it sits
    // on the middle knot and must give 1400.
    EXPECT_NEAR(1.0 / doc.grid->cells[0].slowness, 300.0, 1e-9);
    EXPECT_NEAR(1.0 / doc.grid->cells[20 * 12].slowness, 1400.0, 1e-9);
}

TEST_F(StartingModel, NoValidLayerOrNoGridKeepsTheModelAndWarns)
{
    // Every row with its bottom above its top.
    const TomoGrid* before = window->tomoDoc.grid.get();
    // Running from 4 m down to 2 m puts the bottom above the top, so no valid layer remains.
    window->tomoDoc.velocityLayers = {{4, 300, 2, 900}};
    // The model dialog is accepted, then the warning that follows is closed with OK; seen[1] is
    // that warning.
    const auto seen = runCommand({onModelDialog([](select_speed_Dialog* d) { pressButton(d, QDialogButtonBox::Ok); }),
                                  pressOk()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Warning");
    // The warning path changes nothing: same grid object, same layers, flag still set, document
    // unmodified.
    EXPECT_EQ(window->tomoDoc.grid.get(), before);
    expectLayers(window->tomoDoc.velocityLayers, {{4, 300, 2, 900}}, "kept");
    EXPECT_TRUE(window->tomoDoc.has_tomographic_info);
    EXPECT_FALSE(window->tomoDoc.modified);

    // No grid: the default layer has no thickness.
    window->tomoDoc.grid.reset();
    // With no grid, the dialog's default layer spans 0 to 0 m and is refused in the same way. The
    // document still ends up holding that default.
    window->tomoDoc.velocityLayers.clear();
    const auto again = runCommand({onModelDialog([](select_speed_Dialog* d) { pressButton(d, QDialogButtonBox::Ok); }),
                                   pressOk()});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].title, "Warning");
    EXPECT_EQ(window->tomoDoc.grid, nullptr);
    expectLayers(window->tomoDoc.velocityLayers, {{0, 300, 0, 2500}}, "default without grid");
}

}  // namespace

// Every row's fields in full beside the plot, on a screen of 1600 x 1200,
// and the plot's axes named: what a user sees when the dialog opens.
TEST_F(StartingModel, RowsShowWholeAndTheAxesCarryTheirTitles)
{
    runCommand({onModelDialog([&](select_speed_Dialog* d) {
        // Two Adds give three rows to lay out.
        d->ui->addButton->click();
        d->ui->addButton->click();
        // Lets pending layout and resize events run before any geometry is measured.
        QApplication::processEvents();
        const QRect screen = d->screen()->availableGeometry();
        EXPECT_LE(d->width(), screen.width());
        EXPECT_LE(d->height(), screen.height());
        QListWidget* list = d->ui->listWidget;
        // A horizontal scroll-bar maximum of 0 means the rows fit the list's width.
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the rows are wider than the list";
        const QRect viewport = list->viewport()->rect();
        for (std::size_t k = 0; k < d->rows.size(); ++k) {
            const setVelocityWidget* row = d->rows[k];
            for (const QWidget* field : {static_cast<const QWidget*>(row->ui->d1Edit), static_cast<const QWidget*>(row->ui->v1Edit),
                                         static_cast<const QWidget*>(row->ui->d2Edit), static_cast<const QWidget*>(row->ui->v2Edit)}) {
                // Maps each field's origin into viewport coordinates. The field's whole rectangle
                // must lie inside the visible viewport.
                const QRect shown(field->mapTo(list->viewport(), QPoint(0, 0)), field->size());
                EXPECT_TRUE(viewport.contains(shown)) << "row " << k << " " << field->objectName().toStdString();
            }
        }
        draw1DVelocityProfile* plot = d->ui->widget;
        EXPECT_GE(plot->width(), 400);
        // Painting into the recording device captures the drawn texts and their rectangles instead
        // of pixels.
        RecordingDevice device(plot->width(), plot->height());
        {
            // The painter ends when this scope closes, so the recording is complete before the
            // engine is read.
            QPainter painter(&device);
            painter.setFont(plot->font());
            plot->paintProfile(painter, plot->width(), plot->height());
        }
        const RecordingEngine& drawn = device.engine();
        const QRectF whole(0, 0, plot->width(), plot->height());
        for (const char* title : {"Velocity (m/s)", "Depth (m)"}) {
            // Each axis title must be drawn exactly once and fall wholly inside the widget.
            const std::vector<TextArea> areas = drawn.areasOf(title);
            ASSERT_EQ(areas.size(), 1u) << title;
            EXPECT_TRUE(whole.contains(areas[0].rect)) << title;
        }
        // An empty string means no pair of drawn texts overlaps.
        EXPECT_EQ(drawn.overlappingTexts(), "");
        pressButton(d, QDialogButtonBox::Cancel);
    })});
}
