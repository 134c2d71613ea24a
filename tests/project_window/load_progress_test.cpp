// Load Project of a survey with a fine grid: the progress log's bar moves as
// the grid is built, Cancel stops the build, and the trace view is painted
// before the profile draws a frame when the load ends on the traces.
#include "project_window_support.h"

#include "common/shown_window.h"
#include "inversion/synthetic_survey.h"

#include <QProgressBar>
#include <QTest>

using namespace projectwindow;

namespace {

// What the log's bar showed: each value, and the log's last line then.
struct BarWatch : QObject {
    struct Step {
        int value = 0;
        int maximum = 0;
        QString stage;
    };
    std::vector<Step> steps;
    bool hiddenAtClose = false;
    // With `holdSecond`, the worker waits at the second step of the grid
    // until Cancel has been clicked, which the first step's showing clicks
    // (the log hears of a step only after this watch's handler).
    bool holdSecond = false;

    BarWatch() { qApp->installEventFilter(this); }
    ~BarWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* log = qobject_cast<SaveProjectLogDialog*>(watched);
        // The title is set while the dialog is built, before its worker starts.
        if (log && event->type() == QEvent::WindowTitleChange && !seen.contains(log))
            attach(log);
        return false;
    }

private:
    void attach(SaveProjectLogDialog* log)
    {
        seen.append(log);
        auto* bar = log->findChild<QProgressBar*>();
        if (!bar)
            return;
        QObject::connect(bar, &QProgressBar::valueChanged, this, [this, log, bar](int value) {
            steps.push_back({value, bar->maximum(), log->ui->log_text->toPlainText().section('\n', -1)});
        });
        QObject::connect(log, &QDialog::finished, this, [this, bar] { hiddenAtClose = bar->isHidden(); });
        auto* reader = qobject_cast<projectReader*>(log->reader);
        if (!holdSecond || !reader)
            return;
        holdSecond = false;
        auto release = std::make_shared<std::promise<void>>();
        std::shared_future<void> clicked = release->get_future().share();
        auto steps = std::make_shared<int>(0);
        // Runs on the worker thread, which waits there for the click.
        QObject::connect(
            reader, &projectReader::read_grid_part, reader,
            [clicked, steps](int, int) {
                if (++*steps == 2)
                    clicked.wait();
            },
            Qt::DirectConnection);
        auto done = std::make_shared<bool>(false);
        QObject::connect(bar, &QProgressBar::valueChanged, log, [log, release, done] {
            if (*done)
                return;
            *done = true;
            QTimer::singleShot(0, log, [log, release] {
                log->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
                release->set_value();
            });
        });
    }

    QList<QPointer<SaveProjectLogDialog>> seen;
};

class LoadProgress : public ProjectWindowTest {
protected:
    // Two shots over a grid of 0.1 m cells, 40 rows deep, holding a model:
    // a grid of a few thousand cells, built row by row as the project opens.
    std::string fineGridProject()
    {
        const std::string sources = scratch + "fine_sources/";
        std::filesystem::create_directories(sources);
        TomoDocument doc = projecttest::smallSurvey(sources, false);
        synthetic::buildStartingGrid(doc, 0.1, 40, 6);
        doc.has_tomographic_info = true;
        doc.resizeInfoDensity();
        doc.title = "fine";
        ProjectWriter writer;
        const std::string path = scratch + "fine.morvl";
        EXPECT_EQ(writer.save(path, doc), 0) << writer.errorText;
        return path;
    }
};

TEST_F(LoadProgress, TheBarMovesAsTheGridIsBuilt)
{
    const std::string path = fineGridProject();
    BarWatch bar;
    open(path);
    ASSERT_EQ(window->projectPath, path);
    ASSERT_TRUE(window->tomoDoc.grid);
    EXPECT_EQ(window->tomoDoc.grid->righe, 40u);

    // Every step came in the grid's stage, rising, up to the whole stage.
    ASSERT_GE(bar.steps.size(), 10u) << "the bar moved " << bar.steps.size() << " times in the grid's stage";
    for (std::size_t k = 0; k < bar.steps.size(); ++k) {
        EXPECT_EQ(bar.steps[k].stage.toStdString(), "Loading grid...") << "step " << k;
        if (k > 0)
            EXPECT_GT(bar.steps[k].value, bar.steps[k - 1].value) << "step " << k;
    }
    EXPECT_GT(bar.steps.front().value, 0);
    EXPECT_LT(bar.steps.front().value, bar.steps.front().maximum / 2);
    EXPECT_EQ(bar.steps.back().value, bar.steps.back().maximum);
    // The next stages have no bar.
    EXPECT_TRUE(bar.hiddenAtClose);
}

TEST_F(LoadProgress, CancelStopsTheGridBuild)
{
    open(smallProject("open"));
    ASSERT_TRUE(window->hasProjectFile);
    const WindowState before = stateOf(*window);
    const std::string path = fineGridProject();
    BarWatch bar;
    bar.holdSecond = true;
    open(path);
    expectSameState(before, stateOf(*window), "load cancelled in the grid's stage");
    // Held at the second step until Cancel: the build gave up at the next row.
    ASSERT_FALSE(bar.steps.empty());
    EXPECT_LE(bar.steps.size(), 2u);
    EXPECT_LT(bar.steps.back().value, bar.steps.back().maximum / 2);
}

// Rebuilding the views moves the current tab to the profile for a while:
// the profile drew its new scene there, a prop a frame, before the trace
// view the load ends on could paint.
TEST_F(LoadProgress, TheTraceViewIsPaintedBeforeTheProfileDrawsAFrame)
{
    ASSERT_TRUE(showOnScreen(*window, QSize(1400, 1000)));
    const std::string path = fineGridProject();
    open(path);
    ASSERT_EQ(window->ui->tabWidget->currentIndex(), 0);
    QWidget* traces = window->ui->widget_3;
    ASSERT_TRUE(QTest::qWaitFor([traces] { return traces->isVisible(); }, kWaitLimitMs));

    struct Paints : QObject {
        QWidget* traces = nullptr;
        int profileFrames = 0;
        int framesBeforeTraces = -1;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == traces && event->type() == QEvent::Paint && framesBeforeTraces < 0)
                framesBeforeTraces = profileFrames;
            return false;
        }
    } paints;
    paints.traces = traces;
    // Counted from the moment the log closes, when the window is rebuilt.
    struct Closing : QObject {
        Paints* paints = nullptr;
        QWidget* traces = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (qobject_cast<SaveProjectLogDialog*>(watched) && event->type() == QEvent::Hide)
                traces->installEventFilter(paints);
            return false;
        }
    } closing;
    closing.paints = &paints;
    closing.traces = traces;
    qApp->installEventFilter(&closing);
    const QMetaObject::Connection frames = QObject::connect(
        window->ui->vtk_widget, &QOpenGLWidget::frameSwapped, [&paints] { ++paints.profileFrames; });
    window->tomoDoc.modified = false;
    open(path);
    qApp->removeEventFilter(&closing);
    EXPECT_TRUE(QTest::qWaitFor([&paints] { return paints.framesBeforeTraces >= 0; }, kWaitLimitMs))
        << "the trace view was never painted";
    QObject::disconnect(frames);
    EXPECT_EQ(window->ui->tabWidget->currentIndex(), 0);
    EXPECT_EQ(paints.framesBeforeTraces, 0) << "the profile drew frames while the traces waited";
}

}  // namespace
