// The Grid command through the real window on the field line: the values the
// grid dialog offers, the grid built from the answers, and what the set-up
// does with bad answers, a line without geometry and a grid too large.
#include "common/mainwindow_fixture.h"

#include "ui_griddialog.h"
#include "ui_morvelian_mainwindows.h"

#include "field_survey.h"
#include "common/dialog_buttons.h"
#include "tomography/tomogrid.h"
#include "views/griddialog.h"
#include "views/vtkviewer.h"

#include <cmath>

namespace {

struct Offer {
    QString range;
    double depth = -1, depthMin = -1, depthMax = -1, cell = -1;
    int nodes = -1;
};

Offer offerOf(const gridDialog* d)
{
    return {d->ui->rangeLabel->text(),      d->ui->maxProf_edit->value(), d->ui->maxProf_edit->minimum(),
            d->ui->maxProf_edit->maximum(), d->ui->celSize_edit->value(), d->ui->numNode_edit->value()};
}

ModalScript::Answer answerGrid(double depth, double cell, int nodes, Offer* offer = nullptr)
{
    return withDialog<gridDialog>([=](gridDialog* d) {
        if (offer)
            *offer = offerOf(d);
        d->ui->maxProf_edit->setValue(depth);
        d->ui->celSize_edit->setValue(cell);
        d->ui->numNode_edit->setValue(nodes);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

ModalScript::Answer readOfferAndCancel(Offer* offer)
{
    return withDialog<gridDialog>([=](gridDialog* d) {
        *offer = offerOf(d);
        pressButton(d, QDialogButtonBox::Cancel);
    });
}

// Positions of the lines in the log, each searched after the one before; npos when missing.
std::vector<std::size_t> positionsInOrder(const std::string& log, const std::vector<std::string>& lines)
{
    std::vector<std::size_t> at;
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t p = log.find(line, from);
        at.push_back(p);
        if (p != std::string::npos)
            from = p + line.size();
    }
    return at;
}

class GridCommand : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!fieldSurveyPresent())
            FAIL() << "field data missing at " << kFieldSurvey;
        ASSERT_TRUE(loadFieldSurvey(window->tomoDoc));
        window->setDocumentUiEnabled(true);
    }

    // Runs the Grid command with the given answers to its modal windows.
    ModalScript::Seen runGrid(std::vector<ModalScript::Answer> answers, int* unexpected = nullptr,
                              std::vector<ModalScript::Seen>* all = nullptr)
    {
        ModalScript script(std::move(answers));
        window->ui->actionGrid->trigger();
        if (unexpected)
            *unexpected = script.unexpected();
        if (all)
            *all = script.seen();
        return script.seen().empty() ? ModalScript::Seen{} : script.seen().front();
    }
};

TEST_F(GridCommand, FieldLineOffersAndBuildsTheAnsweredGrid)
{
    window->hasProjectFile = true;
    window->projectPath = "/surveys/line.morvl";
    window->tomoDoc.rays = {{0, 1, 2}};  // as left by an earlier run
    window->tomoDoc.info_density = {7.0, 7.0};
    Offer offer;
    int unexpected = 0;
    runGrid({answerGrid(12.75, 0.5, 8, &offer)}, &unexpected);
    EXPECT_EQ(unexpected, 0);

    // No grid yet: half the line deep, the smallest cell and node count.
    EXPECT_EQ(offer.range, "128");
    EXPECT_DOUBLE_EQ(offer.depth, 64.0);
    EXPECT_DOUBLE_EQ(offer.depthMin, 0.0);
    EXPECT_DOUBLE_EQ(offer.depthMax, 128.0);
    EXPECT_DOUBLE_EQ(offer.cell, 0.10);
    EXPECT_EQ(offer.nodes, 6);

    const TomoDocument& doc = window->tomoDoc;
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_EQ(doc.grid->righe, 26u);  // 25.5 rounded away from zero
    EXPECT_EQ(doc.grid->col, 256u);
    EXPECT_EQ(doc.grid->nV, 8u);
    EXPECT_DOUBLE_EQ(doc.grid->aLato, 0.5);
    EXPECT_EQ(doc.info_density, std::vector<double>(6656, -1.0));
    EXPECT_TRUE(doc.velocityLayers.empty());
    EXPECT_TRUE(doc.modified);
    EXPECT_TRUE(window->windowTitle().endsWith(" * "));
    // The rays and the ray density belong to the grid that is gone.
    EXPECT_TRUE(doc.rays.empty());
    EXPECT_FALSE(window->ui->actionShow_rays->isEnabled());
    EXPECT_EQ(window->currentShot, 0);
    EXPECT_EQ(window->ui->widget_3->ttPreview, window->ui->target_tt_plot);
    EXPECT_TRUE(window->ui->actionNext_file->isEnabled());

    const std::string log = readFile(window->logFilePath);
    const std::vector<std::string> lines = {"morvelian_MainWindows::on_actionGrid_triggered",
                                            "Setting Grid ... ",
                                            "Generating the grid ...",
                                            "Generating the grid ... COMPLETED",
                                            "Setting Grid ... COMPLETED. ",
                                            "Setting info layer ... COMPLETED. "};
    const std::vector<std::size_t> at = positionsInOrder(log, lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << "missing or out of order: " << lines[i];

    Offer again;
    runGrid({readOfferAndCancel(&again)});
    EXPECT_DOUBLE_EQ(again.cell, 0.5);
    EXPECT_EQ(again.nodes, 8);
}

TEST_F(GridCommand, DialogAnswersAndWhatTheyBuild)
{
    // A small first grid, so that Cancel has one to keep.
    runGrid({answerGrid(10.0, 2.0, 6)});
    ASSERT_NE(window->tomoDoc.grid, nullptr);

    struct Case {
        const char* what;
        double depth, cell;
        int nodes;
        bool cancel;
        std::vector<QString> boxes;  // titles of the boxes after the dialog
        int rows;                    // -1: no grid afterwards
        int nV;
    };
    const Case cases[] = {
        {"depth 0", 0.0, 2.0, 6, false, {"Invalid parameter"}, -1, 0},
        {"16 nodes", 10.0, 2.0, 16, false, {"Memory warning"}, 5, 16},
        {"12.5 m", 12.5, 0.5, 6, false, {}, 25, 6},
        {"cancel", 12.5, 0.5, 6, true, {}, 25, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TomoGrid* before = window->tomoDoc.grid.get();
        std::vector<ModalScript::Answer> answers;
        answers.push_back(c.cancel ? pressCancel() : answerGrid(c.depth, c.cell, c.nodes));
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            answers.push_back(pressOk());
        int unexpected = 0;
        std::vector<ModalScript::Seen> seen;
        runGrid(answers, &unexpected, &seen);
        EXPECT_EQ(unexpected, 0);
        ASSERT_EQ(seen.size(), 1 + c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(seen[1 + i].title, c.boxes[i]);
        if (c.cancel)
            EXPECT_EQ(window->tomoDoc.grid.get(), before);
        if (c.rows < 0) {
            EXPECT_EQ(window->tomoDoc.grid, nullptr);
            continue;
        }
        ASSERT_NE(window->tomoDoc.grid, nullptr);
        EXPECT_EQ(window->tomoDoc.grid->righe, unsigned(c.rows));
        EXPECT_EQ(window->tomoDoc.grid->nV, unsigned(c.nV));
    }
}

TEST_F(GridCommand, DepthZeroIsReportedAsAnErrorInTheLog)
{
    std::vector<ModalScript::Seen> seen;
    runGrid({answerGrid(0.0, 2.0, 6), pressOk()}, nullptr, &seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "The max depth parameter set to 0.0 is not valid for tomography");
    EXPECT_EQ(window->tomoDoc.grid, nullptr);
    EXPECT_NE(readFile(window->logFilePath).find("ERROR : Error in generating the grid!"), std::string::npos);
    EXPECT_EQ(readFile(window->logFilePath).find("Setting info layer ... COMPLETED. "), std::string::npos);
}

TEST_F(GridCommand, GridLargerThanTheMemoryKeepsTheOldOne)
{
    runGrid({answerGrid(10.0, 2.0, 6)});
    ASSERT_NE(window->tomoDoc.grid, nullptr);
    const TomoGrid* before = window->tomoDoc.grid.get();
    window->tomoDoc.velocityLayers = {{0, 300, 10, 2500}};
    window->tomoDoc.rays = {{0, 1}};

    // The smallest cells, half the line deep, 99 nodes a side: far more than any machine holds.
    std::vector<ModalScript::Seen> seen;
    int unexpected = 0;
    runGrid({answerGrid(64.0, 0.1, 99), pressOk(), pressOk()}, &unexpected, &seen);
    EXPECT_EQ(unexpected, 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].title, "Memory warning");
    EXPECT_EQ(seen[2].title, "Grid too large");
    EXPECT_TRUE(seen[2].text.contains("640 x 1280 cells with 99 nodes"));
    EXPECT_EQ(window->tomoDoc.grid.get(), before);
    EXPECT_EQ(window->tomoDoc.velocityLayers.size(), 1u);
    EXPECT_EQ(window->tomoDoc.rays.size(), 1u);
}

// A receiver typed far from the line is named before the grid dialog; the
// grid is still offered, over the line as it stands.
TEST_F(GridCommand, AReceiverFarFromTheLineIsNamedBeforeTheGrid)
{
    GeophoneString& spread = window->tomoDoc.goephonesStringSet.at(0);
    ASSERT_EQ(spread.size(), 24u);
    spread.back().x = 1000.0;  // the line runs from -19.5 to 106.5 m
    std::vector<ModalScript::Seen> seen;
    int unexpected = 0;
    Offer offer;
    runGrid({pressOk(), answerGrid(10.0, 4.0, 6, &offer)}, &unexpected, &seen);
    EXPECT_EQ(unexpected, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Positions far from the line");
    EXPECT_TRUE(seen[0].text.startsWith("x = 1000 m (receiver 24 of spread 1) lies 893.5 m beyond the other "
                                        "receivers and shots, -19.5 to 106.5 m: likely a typo"))
        << seen[0].text.toStdString();
    EXPECT_EQ(offer.range, "1021.5");
    ASSERT_NE(window->tomoDoc.grid, nullptr);
    EXPECT_NE(readFile(window->logFilePath).find("Warning: x = 1000 m (receiver 24 of spread 1)"), std::string::npos);

    // The line as surveyed: no word of it.
    spread.back().x = 69.0;
    seen.clear();
    runGrid({answerGrid(10.0, 4.0, 6)}, &unexpected, &seen);
    EXPECT_EQ(unexpected, 0);
    ASSERT_EQ(seen.size(), 1u);
}

// The grid in use is offered as it is, and looking at it changes nothing.
TEST_F(GridCommand, AGridInUseIsOfferedAsItIsAndCancelChangesNothing)
{
    window->hasProjectFile = true;
    window->projectPath = "/surveys/line.morvl";
    runGrid({answerGrid(30.0, 1.0, 7)});
    ASSERT_NE(window->tomoDoc.grid, nullptr);
    ASSERT_EQ(window->tomoDoc.grid->righe, 30u);
    window->updateWindowTitle(false);  // as after a save
    const QString saved = window->windowTitle();

    Offer again;
    int unexpected = 0;
    runGrid({readOfferAndCancel(&again)}, &unexpected);
    EXPECT_EQ(unexpected, 0);
    EXPECT_DOUBLE_EQ(again.depth, 30.0);  // 30 rows of 1 m
    EXPECT_DOUBLE_EQ(again.cell, 1.0);
    EXPECT_EQ(again.nodes, 7);
    EXPECT_FALSE(window->tomoDoc.modified);
    EXPECT_EQ(window->windowTitle(), saved);
}

// A new grid discards the model the profile shows: the profile goes with it,
// and "Restore previous model" brings the model and its profile back.
TEST_F(GridCommand, ANewGridClearsTheProfileAndTheModelCanBeRestored)
{
    runGrid({answerGrid(20.0, 2.0, 6)});
    TomoDocument& doc = window->tomoDoc;
    ASSERT_NE(doc.grid, nullptr);
    // An inverted model, as a run leaves it: velocities that grow with depth.
    for (GridCell& cell : doc.grid->cells)
        cell.slowness = 1.0 / (500.0 + 100.0 * double(&cell - doc.grid->cells.data()) / doc.grid->col);
    doc.has_tomographic_info = true;
    const std::vector<double> inverted = doc.grid->slownessVector();
    vtkViewer* view = window->ui->vtk_widget;
    view->updateAllLayers();
    view->showProfile(4);
    window->ui->tabWidget->setTabEnabled(2, true);
    window->ui->tabWidget->setCurrentIndex(2);
    window->on_tabWidget_tabBarClicked(2);
    ASSERT_NE(view->grid, nullptr);

    runGrid({answerGrid(20.0, 1.0, 6)});
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_EQ(doc.grid->col, 128u);
    EXPECT_FALSE(doc.has_tomographic_info) << "the new grid holds a starting model";
    EXPECT_EQ(view->grid, nullptr) << "the profile of the discarded model is still shown";
    EXPECT_FALSE(window->ui->tabWidget->isTabEnabled(2));
    EXPECT_NE(window->ui->tabWidget->currentIndex(), 2);
    EXPECT_FALSE(window->ui->actionExport_tomographic_data->isEnabled());
    ASSERT_TRUE(window->ui->actionRestore_previous_model->isEnabled());

    window->updateWindowTitle(false);
    window->ui->actionRestore_previous_model->trigger();
    ASSERT_NE(doc.grid, nullptr);
    EXPECT_EQ(doc.grid->col, 64u);
    EXPECT_EQ(doc.grid->slownessVector(), inverted);
    EXPECT_TRUE(doc.has_tomographic_info);
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(2));
    EXPECT_NE(view->grid, nullptr);
    EXPECT_TRUE(window->ui->actionExport_tomographic_data->isEnabled());
    EXPECT_TRUE(doc.modified);
    EXPECT_FALSE(window->ui->actionRestore_previous_model->isEnabled());
}

TEST_F(MainWindowTest, ReceiversAllAtOneXWarnOnceAndReturn)
{
    TomoDocument& doc = window->tomoDoc;
    doc.goephonesStringSet = {GeophoneString{{5.0, 0.0}, {5.0, 0.0}, {5.0, 0.0}}};
    int unexpected = 0;
    std::vector<ModalScript::Seen> seen;
    {
        ModalScript script({pressOk()});
        EXPECT_EQ(window->generateGrid(false), nullptr);
        unexpected = script.unexpected();
        seen = script.seen();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(unexpected, 0);
    EXPECT_EQ(seen[0].title, "Warning");
    EXPECT_EQ(seen[0].text, "Geophones do not have geometry! \nPlease set the position of geophones\n");
}

}  // namespace
