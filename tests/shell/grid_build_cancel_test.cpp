// Cancel in the grid build's progress window gives the build up and leaves
// the survey as it was before the command: the grid, model and topography
// in use, the rays and the modified mark. Each command that builds a grid
// goes on soundly without the new one.
#include "common/field_survey.h"
#include "new_survey_support.h"

#include "platform/splines.h"
#include "tomography/tomogrid.h"
#include "ui_griddialog.h"
#include "views/griddialog.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace {

// The grid build's progress window, looked at on every turn of the event
// loop: its Cancel pressed once it is on the screen.
struct GridBuildCancel {
    GridBuildCancel()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }
    void look()
    {
        QProgressDialog* progress = newsurvey::shownProgressWindow("gridBuildProgress");
        if (!progress || pressed || !progress->windowHandle() || !progress->windowHandle()->isExposed())
            return;
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr) << "the grid build's progress window has no Cancel";
        cancelText = cancel->text();
        pressed = true;
        cancel->click();
    }

    bool pressed = false;
    QString cancelText;
    QTimer timer;
};

// A grid that takes seconds to build on the field line (about 130 000 cells):
// Cancel comes while its cells are built.
ModalScript::Step askForALargeGrid()
{
    return ModalScript::Step("gridDialog", [](QWidget* modal) {
        auto* dialog = qobject_cast<gridDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
        dialog->ui->maxProf_edit->setValue(20.0);
        dialog->ui->celSize_edit->setValue(0.1);
        dialog->ui->numNode_edit->setValue(6);
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
}

// What the grid set-up may change in the document and the window (the
// spacing hint the document keeps from its first grid set-up aside).
struct GridState {
    const TomoGrid* grid = nullptr;
    std::vector<double> slowness;
    const Splines::LinearSpline* topography = nullptr;
    std::vector<double> topographyX;
    std::vector<double> surveyX, surveyElevation;
    double xOffset = 0.0;
    std::vector<ShotOffSurface> shotsOffSurface;
    std::vector<std::vector<int>> rays;
    std::vector<double> infoDensity;
    std::size_t velocityLayers = 0;
    const TomoGrid* referenceGrid = nullptr;
    bool resetFromReference = false;
    bool modified = false;
    bool hasTomographicInfo = false;
    QString title;
    bool restoreEnabled = false;
    bool raysEnabled = false;

    explicit GridState(const morvelian_MainWindows& window)
    {
        const TomoDocument& doc = window.tomoDoc;
        grid = doc.grid.get();
        if (grid)
            slowness = grid->slownessVector();
        topography = doc.topography.get();
        if (topography)
            topographyX = topography->knotsX();
        surveyX = doc.surveyX;
        surveyElevation = doc.surveyElevation;
        xOffset = doc.xOffset;
        shotsOffSurface = doc.shotsOffSurface;
        rays = doc.rays;
        infoDensity = doc.info_density;
        velocityLayers = doc.velocityLayers.size();
        referenceGrid = doc.referenceGrid.get();
        resetFromReference = doc.resetFromReference;
        modified = doc.modified;
        hasTomographicInfo = doc.has_tomographic_info;
        title = window.windowTitle();
        restoreEnabled = window.ui->actionRestore_previous_model->isEnabled();
        raysEnabled = window.ui->actionShow_rays->isEnabled();
    }

    void expectUnchanged(const morvelian_MainWindows& window) const
    {
        const GridState now(window);
        EXPECT_EQ(now.grid, grid) << "the grid in use was replaced";
        EXPECT_EQ(now.slowness, slowness);
        EXPECT_EQ(now.topography, topography);
        EXPECT_EQ(now.topographyX, topographyX);
        EXPECT_EQ(now.surveyX, surveyX);
        EXPECT_EQ(now.surveyElevation, surveyElevation);
        EXPECT_EQ(now.xOffset, xOffset);
        EXPECT_EQ(now.shotsOffSurface, shotsOffSurface);
        EXPECT_EQ(now.rays, rays);
        EXPECT_EQ(now.infoDensity, infoDensity);
        EXPECT_EQ(now.velocityLayers, velocityLayers);
        EXPECT_EQ(now.referenceGrid, referenceGrid) << "the model was kept as if a grid replaced it";
        EXPECT_EQ(now.resetFromReference, resetFromReference);
        EXPECT_EQ(now.modified, modified);
        EXPECT_EQ(now.hasTomographicInfo, hasTomographicInfo);
        EXPECT_EQ(now.title, title);
        EXPECT_EQ(now.restoreEnabled, restoreEnabled);
        EXPECT_EQ(now.raysEnabled, raysEnabled);
    }
};

// The status bar's word on the grid asked for (200 rows of 0.1 m).
bool saysGridNotBuilt(const morvelian_MainWindows& window)
{
    static const QRegularExpression notBuilt(
        "^The grid of 200 x [0-9]+ cells was not built: its build was cancelled\\.$");
    return notBuilt.match(window.ui->statusBar->currentMessage()).hasMatch();
}

}  // namespace

TEST_F(MainWindowTest, CancelledGridBuildLeavesTheGridInUse)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    testing::internal::CaptureStdout();
    const bool loaded = field_survey::loadHandPickedShots(window->tomoDoc);
    TomoDocument& doc = window->tomoDoc;
    doc.prepareGridExtent();
    doc.buildGrid(35, 10, 2.0, 6);
    doc.traceRaysThreaded();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded);
    ASSERT_NE(doc.grid, nullptr);
    ASSERT_FALSE(doc.rays.empty());
    doc.resizeInfoDensity();
    doc.modified = false;
    window->setDocumentUiEnabled(true);
    window->ui->actionShow_rays->setEnabled(true);
    const GridState before(*window);

    GridBuildCancel cancel;
    ModalScript script({askForALargeGrid()});
    window->ui->actionGrid->trigger();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.unexpected(), 0);
    ASSERT_TRUE(cancel.pressed) << "the grid build's progress window was never seen";
    EXPECT_EQ(cancel.cancelText, "Cancel");

    before.expectUnchanged(*window);
    EXPECT_TRUE(saysGridNotBuilt(*window)) << window->ui->statusBar->currentMessage().toStdString();
}

// The run needs a grid: a build cancelled in its grid set-up ends it before
// its dialog.
TEST_F(MainWindowTest, RunWithoutGridEndsWhenTheGridBuildIsCancelled)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    testing::internal::CaptureStdout();
    const bool loaded = field_survey::loadHandPickedShots(window->tomoDoc);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded);
    window->tomoDoc.modified = false;
    window->setDocumentUiEnabled(true);
    const GridState before(*window);

    GridBuildCancel cancel;
    QStringList answered;
    ModalScript script({askForALargeGrid()});
    script.otherwise([&](QWidget* modal) {
        answered << modal->metaObject()->className();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Yes))
            box->button(QMessageBox::Yes)->click();  // run on an incomplete set of picks
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    window->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(cancel.pressed) << "the grid build's progress window was never seen";
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(answered.contains("runTomography_Dialog")) << "the run went on without a grid";

    EXPECT_EQ(window->tomoDoc.grid, nullptr);
    before.expectUnchanged(*window);
    EXPECT_TRUE(saysGridNotBuilt(*window)) << window->ui->statusBar->currentMessage().toStdString();
}

// New keeps the survey it read, without a grid, as after a rejected grid
// dialog; the run asks for one later.
TEST_F(MainWindowTest, NewWithACancelledGridBuildKeepsTheSurveyWithoutGrid)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    const QStringList files = newsurvey::fieldFiles(101, 105);
    GridBuildCancel cancel;
    ModalScript script({[&](QWidget* modal) {
                            auto* chooser = qobject_cast<QFileDialog*>(modal);
                            ASSERT_NE(chooser, nullptr) << ModalScript::describe(modal);
                            newsurvey::chooseFiles(chooser, files);
                        },
                        ModalScript::Step("DialogSetGeometry",
                                          [](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); }),
                        askForALargeGrid()});
    window->ui->actionNew->trigger();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.unexpected(), 0);
    ASSERT_TRUE(cancel.pressed) << "the grid build's progress window was never seen";

    const TomoDocument& doc = window->tomoDoc;
    ASSERT_EQ(doc.traceSets.size(), 5u);
    EXPECT_EQ(doc.traceSets.back().filename, files.back().toStdString());
    EXPECT_EQ(doc.grid, nullptr);
    EXPECT_EQ(doc.topography, nullptr);
    EXPECT_TRUE(window->ui->actionRun_tomography_inversion->isEnabled());
    EXPECT_TRUE(saysGridNotBuilt(*window)) << window->ui->statusBar->currentMessage().toStdString();
}
