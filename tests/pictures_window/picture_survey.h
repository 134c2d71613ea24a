#pragma once
// The real field line in the main window for the picture commands: the nine
// SEG-2 shots, hand picks of shots 101, 108 and 109, a model from a short
// inversion, and the profile's layers as an inversion run builds them.

#include "common/field_survey.h"
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "common/shown_window.h"

#include "ui_contourlines_dialog.h"
#include "ui_morvelian_mainwindows.h"

#include "document/tomodocument.h"
#include "views/contourlines_dialog.h"
#include "views/vtkviewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <QWindow>
#include <cmath>
#include <vtkContourFilter.h>

// Loads the nine shots and their hand picks; no grid yet.
inline bool loadFieldShots(morvelian_MainWindows& window)
{
    TomoDocument& doc = window.tomoDoc;
    QStringList files;
    for (int shot = 101; shot <= 109; ++shot)
        files << QString::fromStdString(field_survey::folder() + std::to_string(shot) + ".dat");
    if (doc.loadSeismicFiles(files) != 0)
        return false;
    doc.buildShotsFromHeaders();
    if (doc.ttArray.size() != 9)
        return false;
    const std::pair<unsigned, const char*> picks[] = {{0, "101"}, {7, "108"}, {8, "109"}};
    for (const auto& [shot, name] : picks)
        if (!field_survey::loadHandPicks(doc, shot, field_survey::folder() + name + ".txt"))
            return false;
    window.setDocumentUiEnabled(true);
    return true;
}

// Builds a grid of 1.5 m cells, 16 rows, over the line.
inline void buildFieldGrid(morvelian_MainWindows& window)
{
    TomoDocument& doc = window.tomoDoc;
    doc.clearGrid();
    const double length = doc.prepareGridExtent();
    doc.buildGrid(int(std::ceil(length / 1.5)), 16, 1.5, 3);
}

// One inversion step and the view's layers, palette range and profile with
// rays, as the inversion run leaves them.
inline void invertAndShowProfile(morvelian_MainWindows& window)
{
    TomoDocument& doc = window.tomoDoc;
    buildFieldGrid(window);
    doc.runTomography(2, 2, true, true, 0, false, doc.relaxationFactor);
    doc.smoothInfoDensity(true, 0, 2, false);
    vtkViewer* view = window.ui->vtk_widget;
    view->buildVelocityLayer();
    window.update_palette_min_max_from_model();
    view->setPalette(window.palettes.currentPalette());
    view->showProfile(4);
    view->buildVerticalGradientLayer();
    view->buildLaplacianLayer();
    view->buildNormalizedVerticalGradientLayer();
    view->buildInformationDensityLayer();
    window.setDocumentUiEnabled(true);
}

// Isolines on screen through the contour command: five equally spaced
// velocity isolines on the profile (show type 2).
inline void showVelocityIsolines(morvelian_MainWindows& window)
{
    ModalScript script({[](QWidget* modal) {
        auto* dialog = qobject_cast<contourlines_dialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        if (!dialog->ui->profileContours->isChecked())
            dialog->ui->profileContours->click();
        if (!dialog->ui->equallySpacedCB->isChecked())
            dialog->ui->equallySpacedCB->click();
        dialog->ui->spinBox->setValue(5);
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    }});
    window.ui->actionShow_Contour_Lines->trigger();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(window.ui->vtk_widget->showType, 2);
    EXPECT_NE(window.ui->vtk_widget->contourFilter, nullptr);
}

// Shows the window at the size the pictures expect; false when it never appeared.
[[nodiscard]] inline bool showWindow(morvelian_MainWindows& window)
{
    return showOnScreen(window, {1100, 800});
}

inline QString freshFolder(const std::string& home, const QString& name)
{
    const QString folder = QString::fromStdString(home) + "/" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// The options dialog (titled `title`): keeps only the picture boxes named
// (all offered ones when the list is empty) and presses OK.
inline ModalScript::Step choosePictures(QStringList keep, QStringList* offered = nullptr,
                                        QString title = QStringLiteral("Export Images"))
{
    return [keep, offered, title](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle(), title);
        for (QCheckBox* box : modal->findChildren<QCheckBox*>()) {
            if (!box->objectName().startsWith("check"))
                continue;
            if (box->isEnabled() && offered)
                *offered << box->objectName();
            if (box->isEnabled() && !keep.isEmpty() && !keep.contains(box->objectName()) && box->isChecked())
                box->click();
        }
        modal->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    };
}

// Qt's own folder chooser: goes to the folder and accepts it.
inline ModalScript::Step chooseFolder(const QString& folder)
{
    return [folder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Output Folder"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        typeIntoFileDialog(modal, folder, folder);
    };
}

// Answers the replace question with the button.
inline ModalScript::Step answerReplace(QMessageBox::StandardButton button, QString* askedFor = nullptr)
{
    return [button, askedFor](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->windowTitle().toStdString();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm file replace"));
        if (askedFor)
            *askedFor = box->text();
        box->button(button)->click();
    };
}
