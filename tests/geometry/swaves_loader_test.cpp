// The S-wave trace-pair loader: adding DX and SX files, geometries, locking,
// removing rows, the pair check, and the pairs loaded into a document.
#include "geometry/editgeomedit.h"
#include "geometry/editgeomwidget.h"
#include "geometry/swavesloader.h"
#include "geometry/wavetypechooser.h"

#include "common/modal_script.h"
#include "document/tomodocument.h"
#include "shot_files.h"
#include "ui_editgeomedit.h"
#include "ui_swavesloader.h"
#include "ui_wavetypechooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <fstream>

namespace {

// Fixture that gives each test its own scratch folder, plus helpers that reach into the loader's
// tables.
class SWaves : public ::testing::Test {
protected:
    // One folder per test: ctest runs the tests of this program side by side.
    void SetUp() override
    {
        // The test name is used as the folder name, so tests run side by side never share files.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = QString::fromStdString(geometryScratch("swaves/" + test));
    }

    // A shot file at sourceX on receivers 0, 2, 4 (or those given).
    QString shotFile(const QString& name, double sourceX, std::vector<double> receivers = {0, 2, 4})
    {
        // The file is written before the path is returned, so the loader can read it at once.
        const QString path = folder + "/" + name;
        writeShotFile(path.toStdString(), sourceX, receivers);
        return path;
    }

    // Adds files to one side (DX or SX), swallowing the loader's printing.
    void add(SWavesLoader& loader, const QStringList& files, int side)
    {
        testing::internal::CaptureStdout();
        loader.addTraceFiles(files, side);
        testing::internal::GetCapturedStdout();
    }

    // Picks the DX or SX table by side.
    static QTableWidget* table(SWavesLoader& loader, int side)
    {
        return side == SWavesLoader::DX ? loader.ui->tableWidget_DX : loader.ui->tableWidget_SX;
    }
    // Columns used by the accessors below: 0 is the check box, 1 the file-name label, 2 the shot-x
    // spin box, 4 the geometry combo.
    static QCheckBox* check(QTableWidget* t, int row) { return qobject_cast<QCheckBox*>(t->cellWidget(row, 0)); }
    static QString name(QTableWidget* t, int row) { return qobject_cast<QLabel*>(t->cellWidget(row, 1))->text(); }
    static QDoubleSpinBox* x(QTableWidget* t, int row) { return qobject_cast<QDoubleSpinBox*>(t->cellWidget(row, 2)); }
    static QComboBox* geometry(QTableWidget* t, int row) { return qobject_cast<QComboBox*>(t->cellWidget(row, 4)); }

    QString folder;
};

}  // namespace

TEST_F(SWaves, StartsLockedWithItsTables)
{
    // A fresh loader starts with both sides locked and `valid` true even with no files. The pair
    // check later sets `valid` to false.
    SWavesLoader loader;
    EXPECT_EQ(loader.windowTitle(), "Load S Waves");
    EXPECT_EQ(loader.ui->tableWidget_DX->columnCount(), 5);
    EXPECT_EQ(loader.ui->tableWidget_DX->horizontalHeaderItem(4)->text(), "Geophone geometry ID");
    EXPECT_EQ(loader.ui->tableWidget_geophones->horizontalHeaderItem(2)->text(), "Geophones");
    for (QWidget* button : {(QWidget*)loader.ui->button_remove_DX, (QWidget*)loader.ui->button_select_all_SX,
                            (QWidget*)loader.ui->button_lock_DX, (QWidget*)loader.ui->button_edit_geophones})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(loader.lockedDX && loader.lockedSX && loader.valid);
    WaveTypeChooser chooser;
    EXPECT_EQ(chooser.windowTitle(), "Select your wave type.");
    EXPECT_FALSE(chooser.sWavesChosen());
}

TEST_F(SWaves, FilesAreAddedOnceWithTheirShotAndGeometry)
{
    SWavesLoader loader;
    const QString dx = shotFile("dx1.dat", 10);
    // Both files have receivers 0, 2 and 4, so they share one geometry, numbered 0.
    const QString dx2 = shotFile("dx2.dat", 20);  // same receivers: same geometry
    add(loader, {dx, dx2}, SWavesLoader::DX);
    QTableWidget* t = loader.ui->tableWidget_DX;
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(name(t, 0), dx);
    EXPECT_EQ(x(t, 1)->value(), 20.0);
    EXPECT_EQ(loader.geometries.size(), 1u);
    EXPECT_EQ(loader.ui->tableWidget_geophones->rowCount(), 1);
    EXPECT_EQ(geometry(t, 1)->currentText(), "0");
    // The geometry row lists each receiver x followed by a space.
    EXPECT_EQ(qobject_cast<QLabel*>(loader.ui->tableWidget_geophones->cellWidget(0, 2))->text(), "0 2 4 ");
    // Locked side: position and geometry cells disabled; one click unlocks them all.
    EXPECT_FALSE(x(t, 0)->isEnabled());
    EXPECT_TRUE(loader.ui->button_lock_DX->isEnabled());
    // One click unlocks every row on the DX side.
    loader.ui->button_lock_DX->click();
    EXPECT_TRUE(x(t, 0)->isEnabled() && geometry(t, 1)->isEnabled());
    EXPECT_FALSE(loader.lockedDX);

    // Another geometry is offered in every row's choice.
    add(loader, {shotFile("sx1.dat", 10, {0, 2, 5})}, SWavesLoader::SX);
    // Receivers 0, 2 and 5 differ from the first set, so SX gets new geometry 1. Existing DX rows
    // are offered it too, which makes two entries.
    EXPECT_EQ(geometry(t, 0)->count(), 2);
    EXPECT_EQ(geometry(loader.ui->tableWidget_SX, 0)->currentText(), "1");

}

TEST_F(SWaves, RefusedFilesAreNamedAndAddNoRow)
{
    SWavesLoader loader;
    const QString dx = shotFile("dx1.dat", 10);
    add(loader, {dx}, SWavesLoader::DX);
    // Plain text with no SEG-2 content, and a valid SEG-2 file holding no traces.
    const QString broken = folder + "/broken.dat";
    std::ofstream(broken.toStdString()) << "no SEG-2 here";
    const QString empty = folder + "/empty.dat";
    writeBytes(empty.toStdString(), buildSeg2({}));

    // Four boxes are expected, in this order: dx again on DX, the broken file, the empty file, and
    // dx on SX.
    std::vector<QString> messages(4);
    std::vector<ModalScript::Step> steps;
    // Each step captures its own slot by reference, so the messages land in the order the boxes
    // appear.
    for (QString& m : messages)
        steps.push_back([&m](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Error");
            m = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    ModalScript script(steps);
    add(loader, {dx, broken, empty}, SWavesLoader::DX);
    add(loader, {dx}, SWavesLoader::SX);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(messages[0], dx + " is already in. \nIgnored.");
    EXPECT_TRUE(messages[1].startsWith(broken)) << messages[1].toStdString();
    EXPECT_TRUE(messages[2].startsWith(empty)) << messages[2].toStdString();
    EXPECT_EQ(messages[3], dx + " is already in, but as an opposite wave. \nRemove it before loading it again.");
    EXPECT_EQ(loader.ui->tableWidget_DX->rowCount(), 1);
    EXPECT_EQ(loader.ui->tableWidget_SX->rowCount(), 0);
}

TEST_F(SWaves, RemovingCheckedRows)
{
    SWavesLoader loader;
    QStringList files;
    // Five files with shots at x = 0, 10, 20, 30 and 40, all on the same receivers.
    for (int i = 0; i < 5; ++i)
        files << shotFile(QString("r%1.dat").arg(i), 10.0 * i);
    add(loader, files, SWavesLoader::SX);
    // Select All is enabled by hand before it is clicked further down.
    loader.ui->button_select_all_SX->setEnabled(true);
    QTableWidget* t = loader.ui->tableWidget_SX;
    // Checking a row is what enables Remove.
    check(t, 1)->setChecked(true);
    check(t, 3)->setChecked(true);
    EXPECT_TRUE(loader.ui->button_remove_SX->isEnabled());
    loader.ui->button_remove_SX->click();
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(name(t, 0), files[0]);
    EXPECT_EQ(name(t, 1), files[2]);
    EXPECT_EQ(name(t, 2), files[4]);
    EXPECT_FALSE(loader.ui->button_remove_SX->isEnabled());
    // Select All checks every remaining row, so Remove empties the table and both buttons go
    // disabled again.
    loader.ui->button_select_all_SX->click();
    loader.ui->button_remove_SX->click();
    EXPECT_EQ(t->rowCount(), 0);
    EXPECT_FALSE(loader.ui->button_remove_SX->isEnabled());
    EXPECT_FALSE(loader.ui->button_select_all_SX->isEnabled());
    // Removing rows keeps the geometries their files added.
    EXPECT_EQ(loader.geometries.size(), 1u);  // geometries stay
}

TEST_F(SWaves, EditingAGeometryKeepsItsPoints)
{
    SWavesLoader loader;
    add(loader, {shotFile("dx1.dat", 10)}, SWavesLoader::DX);
    // Checking a geometry row enables its edit button.
    check(loader.ui->tableWidget_geophones, 0)->setChecked(true);
    EXPECT_TRUE(loader.ui->button_edit_geophones->isEnabled());
    // The step drives the editGeomEdit that opens. The channel count is locked, row 2 is moved to
    // x 4.5, and OK is clicked.
    ModalScript script({[](QWidget* modal) {
        auto* editor = qobject_cast<editGeomEdit*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->ui->frame->isEnabled());
        editor->rows[2]->setX(4.5);
        editor->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    }});
    loader.ui->button_edit_geophones->click();
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(loader.geometries[0].size(), 3u);
    EXPECT_EQ(loader.geometries[0][2].x, 4.5);
    // The geometry row's label is rebuilt from the edited points.
    EXPECT_EQ(qobject_cast<QLabel*>(loader.ui->tableWidget_geophones->cellWidget(0, 2))->text(), "0 2 4.5 ");
}

TEST_F(SWaves, PairCheckFailures)
{
    // Builds a fresh loader per case, runs the check and returns its message. Every case here must
    // leave `valid` false.
    const auto checkOf = [&](const QStringList& dx, const QStringList& sx) {
        SWavesLoader loader;
        add(loader, dx, SWavesLoader::DX);
        add(loader, sx, SWavesLoader::SX);
        loader.checkPairs();
        EXPECT_FALSE(loader.valid);
        return loader.message.toStdString();
    };
    EXPECT_EQ(checkOf({}, {}), "No SX Traces.");
    EXPECT_EQ(checkOf({}, {shotFile("s0.dat", 0)}), "No DX Traces.");
    // Two DX files against one SX file.
    EXPECT_EQ(checkOf({shotFile("d0.dat", 0), shotFile("d1.dat", 10)}, {shotFile("s0.dat", 0)}),
              "The number of DX and SX Traces does not match.");
    // Counts match, but both DX shots are at x 0.
    EXPECT_EQ(checkOf({shotFile("d0.dat", 0), shotFile("d1.dat", 0)}, {shotFile("s0.dat", 0), shotFile("s1.dat", 5)}),
              "Multiple DX Traces have the same shot.");
    // Same shot, but the receivers differ, so the geometries differ.
    EXPECT_EQ(checkOf({shotFile("d0.dat", 0)}, {shotFile("s0.dat", 0, {0, 2, 5})}),
              "Shots or geophone IDs do not match (DX <--> SX).");
}

TEST_F(SWaves, OkWithAFailedCheckStaysOpen)
{
    SWavesLoader loader;
    // The loader is shown so that staying visible after OK means something.
    loader.show();
    QString message;
    ModalScript script({readMessageBox(&message)});
    loader.ui->buttons_ok_cancel->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(message.contains("No SX Traces.")) << message.toStdString();
    EXPECT_TRUE(loader.isVisible());
    EXPECT_EQ(loader.result(), 0);
}

TEST_F(SWaves, PassingPairsLoadAsSWaveShots)
{
    SWavesLoader loader;
    loader.show();
    // Opposite order on the two sides: the pairs come out ordered by x.
    add(loader, {shotFile("d0.dat", 0), shotFile("d10.dat", 10)}, SWavesLoader::DX);
    // The SX side is added in the opposite order to DX.
    add(loader, {shotFile("s10.dat", 10), shotFile("s0.dat", 0)}, SWavesLoader::SX);
    loader.ui->buttons_ok_cancel->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(loader.result(), QDialog::Accepted);
    ASSERT_TRUE(loader.valid);
    // The pairs come out sorted by shot x, so s0 is paired with d0 even though it was added
    // second.
    ASSERT_EQ(loader.dxFiles.size(), 2u);
    EXPECT_EQ(loader.dxFiles[0], (folder + "/d0.dat").toStdString());
    EXPECT_EQ(loader.sxFiles[0], (folder + "/s0.dat").toStdString());
    EXPECT_EQ(loader.shotX, (std::vector<double>{0, 10}));
    // All four files share receivers 0, 2 and 4, so both pairs use geometry 0.
    EXPECT_EQ(loader.geometryIds, (std::vector<int>{0, 0}));

    TomoDocument doc;
    // The loader's geometries are copied in so the pairs' geometry ids resolve in the document.
    doc.goephonesStringSet = loader.geometries;
    // Each pair must load with return value 0.
    for (std::size_t i = 0; i < loader.dxFiles.size(); ++i)
        ASSERT_EQ(doc.loadSWavePair(loader.dxFiles[i], loader.sxFiles[i], loader.shotX[i], loader.shotY[i],
                                    loader.geometryIds[i]),
                  0);
    ASSERT_EQ(doc.ttArray.size(), 2u);
    EXPECT_EQ(doc.ttArray[1].shotPos2d.x, 10.0);
    EXPECT_EQ(doc.ttArray[1].ttMisurati.size(), 3u);
    // traceSetID indexes the document's trace sets.
    const TraceSet& set = doc.traceSets[std::size_t(doc.ttArray[1].traceSetID)];
    EXPECT_EQ(set.filename_DX, (folder + "/d10.dat").toStdString());
    // The loaded pair carries wave type 2, the same value the shot editor test gives its pair set.
    EXPECT_EQ(set.traceSet[0].waveType, 2);
    // Four samples, as writeShotFile writes per trace.
    EXPECT_EQ(set.traceSet[0].samplesSX.size(), 4u);
}
