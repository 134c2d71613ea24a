// The commands that need an inverted model, through the real window: after a
// run and after "Restore previous model" they are reachable at once, by the
// rule a project load uses; the three velocity text exports sit in
// File > Export; and the quality factor of every exported file is the one
// the profile shows, at the user's signal frequency or at 50 Hz while it is
// unset.
#include "run_fixture.h"

#include <QLineEdit>
#include <QMenu>

#include "views/setfreqdialog.h"
#include "views/vtkviewer.h"

#include <vtkDoubleArray.h>

namespace inversion_run {
namespace {

// Answers a save dialog with the path.
ModalScript::Answer saveAs(const std::string& path)
{
    return withDialog<QFileDialog>([path](QFileDialog* dialog) {
        // Typed into the name field, as a user does: selectFile leaves a
        // focused field alone, and the dialog is focused in a shown window.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            ADD_FAILURE() << "the file dialog has no name field";
            dialog->reject();
            return;
        }
        name->setText(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();  // as its Save button
    });
}

// The rows of a text export, each split at blanks.
std::vector<std::vector<std::string>> rowsOf(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        rows.emplace_back();
        for (std::string word; words >> word;)
            rows.back().push_back(word);
    }
    return rows;
}

double numberOf(const std::string& word)
{
    if (word == "inf")
        return INFINITY;
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    double value = NAN;
    in >> value;
    return value;
}

class ModelCommands : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    // The hand-picked shots on a coarse grid, on a georeferenced line.
    void survey()
    {
        handPickedSurveyWithGrid();
        // The field line runs 69 m north-east in UTM zone 33N.
        window->tomoDoc.setGeoCoord(431000.0, 431048.8, 4612000.0, 4612048.8, 32633);
    }

    void run()
    {
        QString summary;
        const auto seen = trigger(window->ui->actionRun_tomography_inversion, {answerRun(2, 5), readSummary(&summary)});
        ASSERT_EQ(seen.size(), 2u);
        ASSERT_TRUE(window->tomoDoc.has_tomographic_info);
    }

    // Triggers the export and answers its file dialog; the file's text.
    std::string exportTo(QAction* action, const std::string& name)
    {
        const std::string path = home + "/" + name;
        const auto seen = trigger(action, {saveAs(path)});
        EXPECT_EQ(seen.size(), 1u) << name;
        return readFile(path);
    }

    // The enabled state of every command that follows the model.
    std::vector<bool> modelCommandStates() const
    {
        Ui_morvelian_MainWindows& ui = *window->ui;
        std::vector<bool> states;
        for (QAction* action : {ui.actionExport_tomographic_data, ui.actionGridded_Data,
                                ui.actionVertical_average_velocity_profile, ui.actionExportTomographic_profile_2_KML,
                                ui.actionShow_Contour_Lines, ui.actionShow_Tomographic_Profile, ui.actionReset_View,
                                ui.actionVertical_Gradient, ui.actionLaplacian_Gradient,
                                ui.actionShow_Information_Density_Layer, ui.actionShow_scalarbar,
                                ui.actionShow_Grid_Lines, ui.actionShow_title,
                                ui.menuShow_velocity_gradient->menuAction(), ui.menuShow_Geophones->menuAction()})
            states.push_back(action->isEnabled());
        return states;
    }

    // Row k of a per-cell export against the profile's Q of the k-th drawn cell.
    void expectScreenQ(const std::string& text, std::size_t column, const char* what)
    {
        const vtkDoubleArray* q = window->ui->vtk_widget->qFactorArray;
        ASSERT_NE(q, nullptr) << what;
        const std::vector<std::vector<std::string>> rows = rowsOf(text);
        const std::vector<GridCell>& cells = window->tomoDoc.grid->cells;
        std::size_t row = 0, finite = 0;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (!cells[k].to_be_draw)
                continue;
            ASSERT_LT(row, rows.size()) << what;
            ASSERT_GT(rows[row].size(), column) << what << " row " << row;
            const double exported = numberOf(rows[row][column]);
            const double shown = const_cast<vtkDoubleArray*>(q)->GetValue(vtkIdType(k));
            if (std::isinf(shown)) {
                EXPECT_TRUE(std::isinf(exported)) << what << " cell " << k << ": " << rows[row][column];
            } else {
                ++finite;
                EXPECT_NEAR(exported, shown, 1e-5 * std::fabs(shown) + 1e-6) << what << " cell " << k;
            }
            ++row;
        }
        EXPECT_EQ(row, rows.size()) << what;
        EXPECT_GT(finite, 10u) << what;
    }
};

TEST_F(ModelCommands, ReachableAfterARunAndAfterRestoreByTheLoadRule)
{
    survey();
    if (HasFatalFailure())
        return;
    Ui_morvelian_MainWindows& ui = *window->ui;
    const std::vector<bool> before = modelCommandStates();
    EXPECT_EQ(before, std::vector<bool>(before.size(), false));

    // "Export tomographic data ..." sits in File > Export beside "Tomography to text file ...".
    const QList<QAction*> exportMenu = ui.menuExport->actions();
    const int gridded = exportMenu.indexOf(ui.actionGridded_Data);
    ASSERT_GE(gridded, 0);
    ASSERT_LT(gridded + 1, exportMenu.size());
    EXPECT_EQ(exportMenu[gridded + 1], ui.actionExport_tomographic_data);
    EXPECT_EQ(ui.actionExport_tomographic_data->text(), "Export tomographic data ...");
    EXPECT_TRUE(ui.menuFile->actions().contains(ui.menuExport->menuAction()));

    run();
    if (HasFatalFailure())
        return;
    const std::vector<bool> afterRun = modelCommandStates();
    EXPECT_EQ(afterRun, std::vector<bool>(afterRun.size(), true));

    // The same states as a project load gives the same document on the profile tab.
    window->setDocumentUiEnabled(false);
    window->setDocumentUiEnabled(true);
    window->on_tabWidget_tabBarClicked(2);
    EXPECT_EQ(modelCommandStates(), afterRun);

    // Every export that follows the model writes its file, the new menu entry included.
    EXPECT_FALSE(exportTo(exportMenu[gridded + 1], "data_after_run.txt").empty());
    EXPECT_FALSE(exportTo(ui.actionGridded_Data, "grid_after_run.txt").empty());
    EXPECT_NE(exportTo(ui.actionExportTomographic_profile_2_KML, "section_after_run.kml").find("<Polygon>"),
              std::string::npos);

    ASSERT_TRUE(ui.actionRestore_previous_model->isEnabled());
    trigger(ui.actionRestore_previous_model, {});
    EXPECT_FALSE(ui.actionRestore_previous_model->isEnabled());
    EXPECT_EQ(modelCommandStates(), afterRun);
    EXPECT_FALSE(exportTo(ui.actionGridded_Data, "grid_after_restore.txt").empty());
    EXPECT_FALSE(exportTo(ui.actionVertical_average_velocity_profile, "average_after_restore.txt").empty());

    // Restored from the traces tab: that tab's own rule still holds for the profile layers.
    ui.tabWidget->setCurrentIndex(0);
    window->on_tabWidget_tabBarClicked(0);
    QString summary;
    trigger(ui.actionRun_tomography_inversion, {answerRun(1, 3), readSummary(&summary)});
    ui.tabWidget->setCurrentIndex(0);
    window->on_tabWidget_tabBarClicked(0);
    trigger(ui.actionRestore_previous_model, {});
    EXPECT_FALSE(ui.actionVertical_Gradient->isEnabled());
    EXPECT_TRUE(ui.actionGridded_Data->isEnabled());
}

TEST_F(ModelCommands, ExportedQualityFactorIsTheOneOnScreen)
{
    survey();
    if (HasFatalFailure())
        return;
    TomoDocument& doc = window->tomoDoc;
    doc.computeAmplitudeSpectra(15.0);
    doc.findNearestTraces();
    doc.attenuation_enabled = true;
    window->setDocumentUiEnabled(true);
    Ui_morvelian_MainWindows& ui = *window->ui;

    // The user sets 40 Hz in the frequency dialog.
    ASSERT_TRUE(ui.actionDefine_frequence->isEnabled());
    trigger(ui.actionDefine_frequence, {withDialog<SetFreqDialog>([](SetFreqDialog* d) {
                QLineEdit* field = d->findChild<QLineEdit*>("freq_lineEdit");
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->text(), "50");  // unset: the frequency Q uses meanwhile
                field->setText("40");
                pressButton(d, QDialogButtonBox::Ok);
            })});
    ASSERT_EQ(doc.Q_freq, 40.0);

    run();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(doc.has_tomographic_attenuation);
    ASSERT_TRUE(ui.actionShow_Q_Factor_Tomography->isEnabled());

    // Georeferenced rows: file 1 E N z v a Q, file 2 E N e v a Q.
    expectScreenQ(exportTo(ui.actionExport_tomographic_data, "data_geo_40.txt"), 5, "file 1 georeferenced, 40 Hz");
    expectScreenQ(exportTo(ui.actionGridded_Data, "grid_geo_40.txt"), 5, "file 2 georeferenced, 40 Hz");
    doc.geoCoord_isSet = false;
    expectScreenQ(exportTo(ui.actionExport_tomographic_data, "data_40.txt"), 5, "file 1, 40 Hz");

    // A frequency never set (an older project): 50 Hz on screen and in the files, never a negative Q.
    doc.Q_freq = -2.0;
    ui.vtk_widget->buildQFactorLayer();
    const std::string data = exportTo(ui.actionExport_tomographic_data, "data_unset.txt");
    expectScreenQ(data, 5, "file 1, unset");
    doc.geoCoord_isSet = true;
    expectScreenQ(exportTo(ui.actionGridded_Data, "grid_geo_unset.txt"), 5, "file 2 georeferenced, unset");
    std::size_t attenuating = 0;
    for (const std::vector<std::string>& row : rowsOf(data)) {
        const double v = numberOf(row[3]), alpha = numberOf(row[4]), q = numberOf(row[5]);
        if (!(alpha > 0.0))
            continue;
        ++attenuating;
        EXPECT_GT(q, 0.0);
        EXPECT_NEAR(q, M_PI / (v * alpha / 50.0), 1e-5 * q);
    }
    EXPECT_GT(attenuating, 0u);
}

}  // namespace
}  // namespace inversion_run
