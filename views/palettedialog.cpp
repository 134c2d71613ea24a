/*
 * Edits a copy of a PaletteList. The combo box chooses curr_palette, and the embedded
 * ColorPaletteWidget shows that palette. The widget's modified signal writes its edits back into
 * the copy. New palettes, whether an editable copy of the current one or ones read from files, go
 * through addPalette, which appends to the list and the combo box and selects the new entry.
 * curr_palette may be out of range, so most slots check it before calling currentPalette, which
 * throws.
 */
#include "views/palettedialog.h"

#include "ui_palettedialog.h"

#include "views/colorpalettewidget.h"
#include "views/palettes/palette_file.h"
#include "widgets/save_file_dialog.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <iostream>

namespace {

// Parentless modal box, used for load and save errors.
void showMessage(const QString& text)
{
    QMessageBox box;
    box.setText(text);
    box.exec();
}

}  // namespace

// list(*source) copies the caller's list, so source must not be null; edits stay in the copy.
PaletteDialog::PaletteDialog(PaletteList* source, QWidget* parent)
    : QDialog(parent), list(*source), ui(new Ui_PaletteDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Palette Settings"));

    // With no valid current palette the editor starts on a default palette, avoiding
    // currentPalette's throw.
    const ColorPalette shown = list.curr_palette < list.palettes.size() ? list.currentPalette() : ColorPalette();
    paletteEditor = new ColorPaletteWidget(shown, this);
    paletteEditor->setObjectName("colorpalette");
    // Swaps the form's placeholder for the real editor and keeps ui pointing at it.
    delete ui->colorpalette;
    ui->colorpalette = paletteEditor;
    connect(paletteEditor, &ColorPaletteWidget::modified, this, &PaletteDialog::update_modified_palette);

    for (const ColorPalette& palette : list.palettes)
        ui->comboBox->addItem(QString::fromStdString(palette.name));
    ui->comboBox->setCurrentIndex(int(list.curr_palette));
    // Connected only after filling the combo, so the index changes from addItem and
    // setCurrentIndex here do not run the slot.
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &PaletteDialog::updatePaletteInfoFromSelection);

    loadButton = new QPushButton(QIcon(":/icons/open-folder-with-document.png"), QString(), this);
    loadButton->setToolTip(tr("Load palettes from files"));
    saveButton = new QPushButton(QIcon(":/icons/save.png"), QString(), this);
    saveButton->setToolTip(tr("Save the selected palette to a file"));
    deletePaletteButton = new QPushButton(tr("Delete Palette"), this);
    connect(loadButton, &QPushButton::clicked, this, &PaletteDialog::load_palette);
    connect(saveButton, &QPushButton::clicked, this, &PaletteDialog::save_palette);
    connect(ui->create_palette, &QPushButton::clicked, this, &PaletteDialog::edit_palette);
    connect(deletePaletteButton, &QPushButton::clicked, this, &PaletteDialog::delete_palette);

    // The form's widgets move into the dialog's own grid.
    dialogLayout = new QGridLayout(this);
    // A 20-column grid: the combo takes 16 columns, and the load and save buttons 2 each.
    dialogLayout->addWidget(ui->comboBox, 0, 0, 1, 16);
    dialogLayout->addWidget(loadButton, 0, 16, 1, 2);
    dialogLayout->addWidget(saveButton, 0, 18, 1, 2);
    dialogLayout->addWidget(paletteEditor, 1, 0, 1, 20);
    dialogLayout->addWidget(ui->create_palette, 2, 0, 1, 20);
    dialogLayout->addWidget(deletePaletteButton, 2, 1);
    dialogLayout->addWidget(ui->buttonBox, 3, 0, 1, 20);
    // The designer's container is emptied by the moves above; hiding it leaves only the new grid.
    ui->gridLayoutWidget->hide();
    deletePaletteButton->hide();
}

PaletteDialog::~PaletteDialog()
{
    delete ui;
}

int PaletteDialog::getMinValue() const
{
    return int(paletteEditor->minField->value());
}

int PaletteDialog::getMaxValue() const
{
    return int(paletteEditor->maxField->value());
}

void PaletteDialog::updatePaletteInfoFromSelection(int selected_palette)
{
    // Ignores -1 (an empty combo), reselection of the current palette and indices past the list.
    if (selected_palette < 0 || unsigned(selected_palette) == list.curr_palette ||
        unsigned(selected_palette) >= list.palettes.size())
        return;
    list.curr_palette = unsigned(selected_palette);
    paletteEditor->setPalette(list.currentPalette());
    paletteEditor->repaint();
}

void PaletteDialog::update_modified_palette()
{
    // Copies the editor's whole palette into the current entry.
    if (list.curr_palette < list.palettes.size())
        list.currentPalette() = paletteEditor->palette;
}

void PaletteDialog::edit_palette()
{
    if (list.curr_palette >= list.palettes.size())
        return;
    // The copy is made editable. Cancel leaves the list as it was, and an empty name keeps the old
    // one.
    ColorPalette created = list.currentPalette();
    created.is_editable = true;
    bool accepted = false;
    const QString name = QInputDialog::getText(nullptr, tr("Rename Palette"), tr("Save new palette as :"),
                                               QLineEdit::Normal, QString::fromStdString(created.name), &accepted);
    if (!accepted)
        return;
    if (!name.isEmpty())
        created.setName(name.toStdString());
    paletteEditor->editable = true;
    paletteEditor->selectedGroup->show();
    paletteEditor->addButton->show();
    addPalette(created);
}

void PaletteDialog::addPalette(const ColorPalette& palette)
{
    // Must be appended before setCurrentIndex below. That call emits currentIndexChanged, and the
    // slot reads the list at the new index. E.g. with 9 palettes: push_back makes 10,
    // setCurrentIndex(9) runs the slot, which selects and shows palette 9, and the lines after
    // repeat that.
    list.palettes.push_back(palette);
    paletteEditor->addButton->show();
    paletteEditor->colorButton->show();
    paletteEditor->deleteButton->show();
    paletteEditor->setEnabled(true);
    paletteEditor->minField->setEnabled(true);
    paletteEditor->maxField->setEnabled(true);
    paletteEditor->show();
    ui->comboBox->addItem(QString::fromStdString(palette.name));
    ui->comboBox->setCurrentIndex(ui->comboBox->count() - 1);
    list.curr_palette = unsigned(ui->comboBox->currentIndex());
    paletteEditor->setPalette(list.palettes.back());
}

void PaletteDialog::delete_palette() {}

void PaletteDialog::load_palette()
{
    // Several files may be chosen; they are added in order.
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Open Palette"), QDir::homePath(),
                                                            tr("Morvelian Palette (*.xml)"));
    for (const QString& path : paths) {
        ColorPalette palette;
        const PaletteFileStatus status = readPaletteFile(path, palette);
        // The first failure stops the loop; palettes from earlier files stay added.
        if (status == PaletteFileStatus::CannotOpen) {
            std::cerr << "[ERROR] Error in opening palette" << path.toStdString() << "." << std::endl;
            showMessage(tr("Error while loading palette."));
            return;
        }
        // A palette without stops or with an unusable range or colour would
        // become the palette the view colours with.
        if (status != PaletteFileStatus::Done || !isUsablePalette(palette)) {
            std::cerr << "[ERROR] Error in loading palette" << path.toStdString() << "." << std::endl;
            showMessage(tr("Error while loading palette."));
            return;
        }
        addPalette(palette);
    }
}

void PaletteDialog::save_palette()
{
    if (list.curr_palette >= list.palettes.size())
        return;
    const ColorPalette& current = list.currentPalette();
    // Suggests the palette's name in the home directory.
    const QString path = askSaveFileName(this, tr("Save Palette"),
                                         QDir::homePath() + "/" + QString::fromStdString(current.name),
                                         tr("Morvelian Palette (*.xml)"));
    if (path.isEmpty())
        return;
    const PaletteFileStatus status = writePaletteFile(path, current);
    // Only a failure reaches the log and message below.
    if (status == PaletteFileStatus::Done)
        return;
    if (status == PaletteFileStatus::CannotOpen)
        std::cerr << "[ERROR] Error in opening palette " << path.toStdString() << "." << std::endl;
    else
        std::cerr << "[ERROR] Error in saving palette" << path.toStdString() << "." << std::endl;
    showMessage(tr("Error while saving palette."));
}
