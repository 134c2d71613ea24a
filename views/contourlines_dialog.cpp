/*
 * Builds the contour settings dialog from the caller's values and hands the choices back through
 * getters. The constructor scans the grid's cells for the velocity range, which bounds every
 * custom value box. It then restores the equally spaced and custom toggles, the value boxes, the
 * layer, the filled option, the colour and the label size. The value boxes are kept both in
 * valueBoxes and in a vertical layout inside the scroll area; add_value grows both and
 * removeValueBoxes empties both. The toggles enable or disable the boxes together with the buttons
 * that edit them.
 */
#include "views/contourlines_dialog.h"

#include "ui_contourlines_dialog.h"

#include "tomography/tomogrid.h"

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

contourlines_dialog::contourlines_dialog(TomoGrid* grid, bool equallySpaced, int numberOfValues, bool customized,
                                         std::set<double> isovalues, bool filled, bool onProfile,
                                         bool onVerticalGradient, bool onLaplacian, QColor color, int labelSize,
                                         QWidget* parent)
    : QDialog(parent), grid(grid), ui(new Ui::contourlines_dialog)
{
    ui->setupUi(this);
    setWindowTitle("Contour Lines - Settings");
    if (grid)
        for (const GridCell& cell : grid->cells) {
            // Velocity is the inverse of slowness. A cell with zero slowness counts as the largest
            // double, so it raises velocityMax to that value.
            const double velocity =
                cell.slowness == 0.0 ? std::numeric_limits<double>::max() : 1.0 / cell.slowness;
            velocityMin = std::min(velocityMin, velocity);
            velocityMax = std::max(velocityMax, velocity);
        }

    ui->spinBox->setMinimum(1);
    // The number of equally spaced values runs from 1 up to the grid's righe, and the maximum is
    // never below 1.
    ui->spinBox->setMaximum(std::max(1, grid ? int(grid->righe) : 1));
    ui->spinBox->setValue(numberOfValues);

    connect(ui->add_button, &QPushButton::clicked, this, [this] { add_value(); });
    connect(ui->customizedCB, &QCheckBox::clicked, this, &contourlines_dialog::enable_add_more_values);
    connect(ui->equallySpacedCB, &QCheckBox::clicked, this, &contourlines_dialog::enable_add_number_of_values);
    // Each layer choice re-checks whether filled contours are offered, which happens only for the
    // profile layer.
    for (QRadioButton* layer : {ui->gradientContours, ui->laplacianGradientContours, ui->profileContours})
        connect(layer, &QRadioButton::clicked, this, &contourlines_dialog::enable_filled_contours);
    valuesContent = ui->scrollAreaWidgetContents;
    // The layout is created with valuesContent as its parent and installs itself there, which is
    // how add_value reaches it through valuesContent->layout().
    new QVBoxLayout(valuesContent);

    enable_add_number_of_values(equallySpaced);
    ui->spinBox->setValue(numberOfValues);
    for (double value : isovalues)
        add_value(value);
    // With no custom values, one box at the middle of the velocity range is added, so the list is
    // not empty when the dialog opens.
    if (isovalues.empty())
        add_value();
    // This runs after the boxes exist, so their enabled state follows the custom toggle.
    enable_add_more_values(customized);

    ui->gradientContours->setChecked(onVerticalGradient);
    ui->profileContours->setChecked(onProfile);
    ui->laplacianGradientContours->setChecked(onLaplacian);
    // When the lines are not on the profile, the filled option is disabled and keeps whatever
    // checked state the form gives it.
    ui->filledContours->setEnabled(onProfile);
    if (onProfile)
        ui->filledContours->setChecked(filled);

    lineColor = color;
    ui->fontSize->setValue(labelSize);
    paintColorButton();
    setOkEnabled(true);
}

contourlines_dialog::~contourlines_dialog()
{
    delete ui;
}

bool contourlines_dialog::isCustomized() const { return ui->customizedCB->isChecked(); }
bool contourlines_dialog::isEquallySpaced() const { return ui->equallySpacedCB->isChecked(); }
int contourlines_dialog::getNumberOfValues() const { return ui->spinBox->value(); }
bool contourlines_dialog::isFilled() const { return ui->filledContours->isChecked(); }
bool contourlines_dialog::isOnProfile() const { return ui->profileContours->isChecked(); }
bool contourlines_dialog::isOnVerticalGradient() const { return ui->gradientContours->isChecked(); }
bool contourlines_dialog::isOnLaplacianGradient() const { return ui->laplacianGradientContours->isChecked(); }
int contourlines_dialog::getLabelSize() const { return ui->fontSize->value(); }
int contourlines_dialog::getLabelEveryN() const { return ui->every_N_contour_lines_spinBox->value(); }

std::set<double> contourlines_dialog::getIsovalues() const
{
    std::set<double> values;
    for (const QDoubleSpinBox* box : valueBoxes)
        values.insert(box->value());
    return values;
}

void contourlines_dialog::add_value(double value)
{
    auto* box = new QDoubleSpinBox(this);
    // The spin box clamps to the velocity range, so a value outside it shows as the nearest bound.
    box->setMinimum(velocityMin);
    box->setMaximum(velocityMax);
    box->setValue(value == std::numeric_limits<double>::max() ? (velocityMin + velocityMax) * 0.5 : value);
    box->setEnabled(ui->customizedCB->isChecked());
    valuesContent->layout()->addWidget(box);
    valueBoxes.push_back(box);
    // Once the layout has placed the new box, show it.
    QTimer::singleShot(0, this, [this] {
        ui->scrollArea->verticalScrollBar()->setValue(ui->scrollArea->verticalScrollBar()->maximum());
    });
    ui->remove_all_button->setEnabled(true);
}

void contourlines_dialog::enable_add_more_values(bool enabled)
{
    // Setting the check box here keeps it in step when the slot is called from code; after a click
    // it is already in that state.
    ui->customizedCB->setChecked(enabled);
    for (QWidget* widget : {static_cast<QWidget*>(ui->add_button), static_cast<QWidget*>(ui->scrollArea),
                            static_cast<QWidget*>(ui->save_button), static_cast<QWidget*>(ui->load_button)})
        widget->setEnabled(enabled);
    for (QDoubleSpinBox* box : valueBoxes)
        box->setEnabled(enabled);
    // Remove all is offered only while custom values are on and at least one box exists.
    ui->remove_all_button->setEnabled(enabled && !valueBoxes.empty());
    // Toggling either option always enables OK; removing all boxes or loading a file can disable
    // it again.
    setOkEnabled(true);
}

void contourlines_dialog::enable_add_number_of_values(bool enabled)
{
    ui->equallySpacedCB->setChecked(enabled);
    ui->spinBox->setEnabled(enabled);
    setOkEnabled(true);
}

void contourlines_dialog::enable_filled_contours()
{
    ui->filledContours->setEnabled(ui->profileContours->isChecked());
}

void contourlines_dialog::removeValueBoxes()
{
    // Deleting a widget also takes it out of the layout, so the scroll area shrinks along with the
    // vector.
    for (QDoubleSpinBox* box : valueBoxes)
        delete box;
    valueBoxes.clear();
}

void contourlines_dialog::on_remove_all_button_clicked()
{
    removeValueBoxes();
    ui->remove_all_button->setEnabled(false);
    // With no boxes left, OK stays available only while equally spaced values are on.
    setOkEnabled(ui->equallySpacedCB->isChecked());
}

void contourlines_dialog::on_toolColorButton_clicked()
{
    QColorDialog chooser(this);
    chooser.setWindowTitle(tr("Select background color"));
    // The alpha channel is offered, so lineColor can carry transparency.
    chooser.setOption(QColorDialog::ShowAlphaChannel);
    chooser.setCurrentColor(lineColor);
    // A cancelled chooser leaves lineColor and the button as they were.
    if (chooser.exec() != QDialog::Accepted)
        return;
    lineColor = chooser.selectedColor();
    paintColorButton();
}

void contourlines_dialog::setOkEnabled(bool enabled)
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(enabled);
}

void contourlines_dialog::paintColorButton()
{
    // A 50 by 50 square filled with the line colour becomes the button's icon.
    QPixmap swatch(50, 50);
    swatch.fill(lineColor);
    ui->toolColorButton->setIcon(QIcon(swatch));
}
