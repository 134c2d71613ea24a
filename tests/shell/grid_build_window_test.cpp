// The Grid command builds the cells beside the window's event loop, behind a
// progress window modal to the main window, and gives the grid the engine
// builds on its own.
#include "common/field_survey.h"
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"

#include "platform/splines.h"
#include "tomography/tomogrid.h"
#include "ui_griddialog.h"
#include "ui_morvelian_mainwindows.h"
#include "views/griddialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

TEST_F(MainWindowTest, GridCellsAreBuiltBesideTheWindowAsTheEngineBuildsThem)
{
    testing::internal::CaptureStdout();
    const bool loaded = field_survey::loadShots(window->tomoDoc, {"101", "102", "103", "104", "105"});
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded);
    window->setDocumentUiEnabled(true);
    TomoDocument expected = window->tomoDoc;

    // Ticks of the window's event loop while the progress window is up: the
    // window turned while the cells were built.
    int ticksUnderProgress = 0;
    bool progressModal = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>("gridBuildProgress");
        if (progress && progress->isVisible()) {
            ++ticksUnderProgress;
            progressModal = progress->windowModality() == Qt::WindowModal;
        }
    });
    watch.start();
    ModalScript script({[](QWidget* modal) {
        auto* dialog = qobject_cast<gridDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
        dialog->ui->maxProf_edit->setValue(10.0);
        dialog->ui->celSize_edit->setValue(0.25);
        dialog->ui->numNode_edit->setValue(6);
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    }});
    window->ui->actionGrid->trigger();
    watch.stop();
    EXPECT_TRUE(script.finished());
    EXPECT_GT(ticksUnderProgress, 0);
    EXPECT_TRUE(progressModal);

    ASSERT_NE(window->tomoDoc.grid, nullptr);
    const TomoGrid& grid = *window->tomoDoc.grid;
    expected.prepareGridExtent();
    expected.buildGrid(int(grid.col), int(grid.righe), grid.aLato, int(grid.nV));
    ASSERT_NE(expected.grid, nullptr);
    ASSERT_EQ(grid.nodes.size(), expected.grid->nodes.size());
    for (std::size_t n = 0; n < grid.nodes.size(); ++n) {
        ASSERT_EQ(grid.nodes[n].x, expected.grid->nodes[n].x) << n;
        ASSERT_EQ(grid.nodes[n].z, expected.grid->nodes[n].z) << n;
    }
    ASSERT_EQ(grid.cells.size(), expected.grid->cells.size());
    EXPECT_EQ(grid.slownessVector(), expected.grid->slownessVector());
    EXPECT_EQ(window->tomoDoc.topography->knotsX(), expected.topography->knotsX());
    EXPECT_EQ(window->tomoDoc.shotsOffSurface, expected.shotsOffSurface);
}
