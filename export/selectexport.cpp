/*
 * Runs the export options dialog. Callers first offer the pictures the survey can deliver through
 * the setters; the user then ticks boxes, and on OK on_buttonBox_accepted copies the boxes, the
 * font scale and the label density into the public members the caller reads. While the dialog is
 * open, the box slots and the setters keep the members in step, and each setter prints its name
 * and value to standard output. The background colour lives in backgroundColor, and its swatch on
 * a button is redrawn whenever it changes.
 */
#include "export/selectexport.h"

#include "ui_selectexport.h"

#include <QColorDialog>
#include <QPixmap>
#include <iostream>

namespace {

// Writes the setter's name and the value, as 0 or 1, to standard output.
void printSetter(const char* name, bool b)
{
    std::cout << name << " : " << (b ? 1 : 0) << std::endl;
}

// Stores the flag; true also makes the box usable and checks it.
void offer(bool& flag, QCheckBox* box, bool b)
{
    // False only clears the flag: the box keeps its enabled and checked state, so an offered
    // picture is not withdrawn this way.
    flag = b;
    if (b) {
        box->setEnabled(true);
        // setCheckable comes first because setChecked has no effect on a button that is not
        // checkable.
        box->setCheckable(true);
        box->setChecked(true);
    }
}

} // namespace

selectExport::selectExport(QColor background, QWidget* parent)
    : QDialog(parent), backgroundColor(background), ui(new Ui::selectExport)
{
    // setupUi also connects the on_ slots to their widgets by name, so only the boxes below need
    // wiring by hand.
    ui->setupUi(this);
    setWindowTitle(tr("Export Images"));
    showBackgroundSwatch();
    // clicked, unlike toggled, is emitted only for the user's clicks, so the setters' own
    // setChecked calls never call the setters back.
    connect(ui->checkTraces, SIGNAL(clicked(bool)), this, SLOT(setExportTraces(bool)));
    connect(ui->checkTT, SIGNAL(clicked(bool)), this, SLOT(setExportTT(bool)));
    connect(ui->checkProf, SIGNAL(clicked(bool)), this, SLOT(setExportProf(bool)));
    connect(ui->checkProfGradient, SIGNAL(clicked(bool)), this, SLOT(setExportProfGradient(bool)));
    connect(ui->checkProfLaplacian, SIGNAL(clicked(bool)), this, SLOT(setExportProfLaplacian(bool)));
    connect(ui->checkProfGradientRays, SIGNAL(clicked(bool)), this, SLOT(setExportProfGradientRays(bool)));
    connect(ui->checkProfLaplacianRays, SIGNAL(clicked(bool)), this, SLOT(setExportProfLaplacianRays(bool)));
    connect(ui->checkProfIsolines, SIGNAL(clicked(bool)), this, SLOT(setExportProfIsolines(bool)));
    connect(ui->checkProfIsolinesFilled, SIGNAL(clicked(bool)), this, SLOT(setExportProfIsolinesFilled(bool)));
    connect(ui->checkProfLaplacianIsolines, SIGNAL(clicked(bool)), this,
            SLOT(setExportProfIsolinesOnLaplacian(bool)));
    connect(ui->checkProfGradientIsolines, SIGNAL(clicked(bool)), this, SLOT(setExportProfIsolinesOnGradient(bool)));
    connect(ui->newRenderEngine, SIGNAL(clicked(bool)), this, SLOT(setUsesNewEngine(bool)));
    // toggled also fires when setExportEquidistantLabels changes the box. The slot then runs a
    // second time with the same value, and stops there, because Qt emits toggled only when the
    // state changes.
    connect(ui->equidistantCB, SIGNAL(toggled(bool)), this, SLOT(setExportEquidistantLabels(bool)));
}

selectExport::~selectExport()
{
    // The dialog owns ui, which the constructor made.
    delete ui;
}

void selectExport::showBackgroundSwatch()
{
    // A 50 x 50 square filled with the current colour becomes the background button's icon.
    QPixmap swatch(50, 50);
    swatch.fill(backgroundColor);
    ui->botton_background->setIcon(QIcon(swatch));
}

void selectExport::setReportMode()
{
    ui->basename->hide();
    ui->label->hide();
    setWindowTitle(tr("Set images to be included in the document"));
}

void selectExport::disableTracesExport()
{
    // setExportTraces(true) enables the box again, so this holds only when it is called after that
    // setter.
    ui->checkTraces->setEnabled(false);
}

QString selectExport::getBasename() const
{
    // The base name field's text exactly as typed; nothing is trimmed or checked here.
    return ui->basename->toPlainText();
}

void selectExport::setExportTraces(bool b)
{
    offer(exportTraces, ui->checkTraces, b);
    printSetter("selectExport::setExportTraces", b);
}

void selectExport::setExportTT(bool b)
{
    offer(exportTT, ui->checkTT, b);
    printSetter("selectExport::setExportTT", b);
}

void selectExport::setExportProf(bool b)
{
    offer(exportProf, ui->checkProf, b);
    printSetter("selectExport::setExportProf", b);
}

void selectExport::setExportProfIsolines(bool b)
{
    offer(exportProfIsolines, ui->checkProfIsolines, b);
    printSetter("selectExport::setExportProfIsolines", b);
}

void selectExport::setExportProfIsolinesOnGradient(bool b)
{
    offer(exportProfIsolinesOnGradient, ui->checkProfGradientIsolines, b);
    printSetter("selectExport::setExportProfIsolinesOnGradient", b);
}

void selectExport::setExportProfIsolinesOnLaplacian(bool b)
{
    offer(exportProfIsolinesOnLaplacian, ui->checkProfLaplacianIsolines, b);
    printSetter("selectExport::setExportProfIsolinesOnLaplacian", b);
}

void selectExport::setExportProfIsolinesFilled(bool b)
{
    offer(exportProfIsolinesFilled, ui->checkProfIsolinesFilled, b);
    printSetter("selectExport::setExportProfIsolinesFilled", b);
}

void selectExport::setExportProfVelocityRays(bool b)
{
    offer(exportProfVelocityRays, ui->checkProfRays, b);
    printSetter("selectExport::setExportProfVelocityRays", b);
}

void selectExport::setExportProfGradient(bool b)
{
    offer(exportProfGradient, ui->checkProfGradient, b);
    printSetter("selectExport::setExportProfGradient", b);
}

void selectExport::setExportProfGradientRays(bool b)
{
    offer(exportProfGradientRays, ui->checkProfGradientRays, b);
    printSetter("selectExport::setExportProfGradientRays", b);
}

void selectExport::setExportProfLaplacian(bool b)
{
    offer(exportProfLaplacian, ui->checkProfLaplacian, b);
    printSetter("selectExport::setExportProfLaplacian", b);
}

void selectExport::setExportProfLaplacianRays(bool b)
{
    offer(exportProfLaplacianRays, ui->checkProfLaplacianRays, b);
    printSetter("selectExport::setExportProfLaplacianRays", b);
}

void selectExport::setUsesNewEngine(bool b)
{
    // As with offer, false clears only the flag and leaves the box checked.
    usesNewEngine = b;
    if (b)
        ui->newRenderEngine->setChecked(true);
    printSetter("selectExport::setUsesNewEngine", b);
}

void selectExport::setExportEquidistantLabels(bool b)
{
    // Unlike the picture setters, this one also unchecks the box when given false.
    exportEquidistantLabels = b;
    ui->equidistantCB->setChecked(b);
    printSetter("selectExport::setExportEquidistantLabels", b);
}

void selectExport::setExportHorizontalColorBar(bool b)
{
    // setChecked emits stateChanged when the state changes, so on_horizontalBarCB_stateChanged
    // then stores the same value again.
    exportHorizontalColorBar = b;
    ui->horizontalBarCB->setChecked(b);
    printSetter("selectExport::setExportHorizontalColorBar", b);
}

void selectExport::setFontScaleFactor(double factor)
{
    // Only the spin box changes here; fontScaleFactor takes the value at OK. The spin box clamps a
    // value outside its range.
    ui->fontScaleSpinBox->setValue(factor);
}

void selectExport::setNumberOfLabels(int choice)
{
    switch (choice) {
    case 0: ui->less->setChecked(true); break;
    case 1: ui->normal->setChecked(true); break;
    case 2: ui->more->setChecked(true); break;
    default: break;
    }
}

void selectExport::on_buttonBox_accepted()
{
    // Every picture flag is read back from its box, so the boxes, not the setters' last calls,
    // decide the result.
    exportTraces = ui->checkTraces->isChecked();
    exportTT = ui->checkTT->isChecked();
    exportProf = ui->checkProf->isChecked();
    exportProfVelocityRays = ui->checkProfRays->isChecked();
    exportProfIsolines = ui->checkProfIsolines->isChecked();
    exportProfIsolinesFilled = ui->checkProfIsolinesFilled->isChecked();
    exportProfGradient = ui->checkProfGradient->isChecked();
    exportProfGradientRays = ui->checkProfGradientRays->isChecked();
    exportProfIsolinesOnGradient = ui->checkProfGradientIsolines->isChecked();
    exportProfLaplacian = ui->checkProfLaplacian->isChecked();
    exportProfLaplacianRays = ui->checkProfLaplacianRays->isChecked();
    exportProfIsolinesOnLaplacian = ui->checkProfLaplacianIsolines->isChecked();
    fontScaleFactor = ui->fontScaleSpinBox->value();
    // Anything but Less or More counts as Normal: e.g. More checked gives 2, and no button checked
    // gives 1.
    numberOfLabels = ui->less->isChecked() ? 0 : ui->more->isChecked() ? 2 : 1;
}

void selectExport::on_botton_background_clicked()
{
    // ShowAlphaChannel lets the user pick a translucent colour as well.
    const QColor chosen = QColorDialog::getColor(backgroundColor, this, tr("Select background color"),
                                                 QColorDialog::ShowAlphaChannel);
    // Cancel gives an invalid colour, and the old colour and swatch stay.
    if (!chosen.isValid())
        return;
    backgroundColor = chosen;
    showBackgroundSwatch();
}

void selectExport::on_horizontalBarCB_stateChanged(int arg1)
{
    // Any state but Unchecked (0) turns the bar on, partly checked included.
    exportHorizontalColorBar = arg1 != 0;
}
