// After a run, Project > Grid... answered OK as offered (and Geometry... OK
// then Grid OK) asks for the grid in use: the section, its model and the
// saved state stay. A grid of other cells replaces the model as before.
#include "run_fixture.h"

namespace inversion_run {
namespace {

struct Section {
    const TomoGrid* grid = nullptr;
    std::vector<double> slowness;
    bool profileTab = false;
    bool inverted = false;
    bool modified = true;
    QString title;
};

Section sectionOf(morvelian_MainWindows& window)
{
    return {window.tomoDoc.grid.get(), slownessOf(window.tomoDoc), window.ui->tabWidget->isTabEnabled(2),
            window.tomoDoc.has_tomographic_info, window.tomoDoc.modified, window.windowTitle()};
}

// The grid dialog accepted as it opens.
ModalScript::Answer acceptGridAsOffered()
{
    return withDialog<gridDialog>([](gridDialog* d) { pressButton(d, QDialogButtonBox::Ok); });
}

ModalScript::Answer acceptGeometryAsItIs()
{
    return withDialog<DialogSetGeometry>([](DialogSetGeometry* d) { pressButton(d, QDialogButtonBox::Ok); });
}

TEST_F(RunTest, GridOkWithNothingChangedKeepsTheSection)
{
    handPickedSurveyWithGrid();
    Ui_morvelian_MainWindows& ui = *window->ui;
    QString summary;
    trigger(ui.actionRun_tomography_inversion, {answerRun(2, 2), readSummary(&summary)});
    ASSERT_TRUE(window->tomoDoc.has_tomographic_info);
    const std::string path = home + "/kept_grid.morvl";
    ASSERT_TRUE(window->saveProject(path));
    const Section saved = sectionOf(*window);
    ASSERT_TRUE(saved.profileTab);
    ASSERT_FALSE(saved.modified);
    ASSERT_FALSE(saved.title.contains('*')) << saved.title.toStdString();

    struct Case {
        const char* what;
        QAction* action;
        std::vector<ModalScript::Answer> answers;
    };
    const Case cases[] = {
        {"Grid... OK", ui.actionGrid, {acceptGridAsOffered()}},
        {"Geometry... OK, Grid OK", ui.actionGeometry, {acceptGeometryAsItIs(), acceptGridAsOffered()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trigger(c.action, c.answers);
        const Section after = sectionOf(*window);
        EXPECT_EQ(after.grid, saved.grid) << "the grid was rebuilt";
        EXPECT_EQ(after.slowness, saved.slowness);
        EXPECT_TRUE(after.profileTab);
        EXPECT_TRUE(after.inverted);
        EXPECT_FALSE(after.modified);
        EXPECT_EQ(after.title, saved.title);
    }

    // Other cells: a new grid with a starting model, as ever.
    trigger(ui.actionGrid, {answerGrid(1.0, 12.0, 3)});
    EXPECT_NE(window->tomoDoc.grid.get(), nullptr);
    EXPECT_EQ(window->tomoDoc.grid->aLato, 1.0);
    EXPECT_FALSE(window->tomoDoc.has_tomographic_info);
    EXPECT_FALSE(ui.tabWidget->isTabEnabled(2));
    EXPECT_TRUE(window->tomoDoc.modified);
}

}  // namespace
}  // namespace inversion_run
