/*
 * Builds the scale dialog and adds a label with the picture size the caller computes for the
 * current scale. The label is refreshed on each change of the spin box.
 */
#include "export/set_screenshot_scale_dialog.h"

#include "ui_set_screenshot_scale_dialog.h"

#include <QFormLayout>
#include <QLabel>

set_screenshot_scale_dialog::set_screenshot_scale_dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::set_screenshot_scale_dialog)
{
    ui->setupUi(this);
    pictureSize = new QLabel(this);
    pictureSize->setObjectName("pictureSize");
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::SpanningRole;
    // The label takes the button box's row and pushes the buttons down. If the box is not in this
    // layout, the row comes back as -1 and insertRow adds the label at the end.
    ui->formLayout->getWidgetPosition(ui->buttonBox, &row, &role);
    ui->formLayout->insertRow(row, pictureSize);
    connect(ui->screenshot_scale_SpinBox, &QDoubleSpinBox::valueChanged, this,
            &set_screenshot_scale_dialog::updatePictureSize);
}

void set_screenshot_scale_dialog::showPictureSize(std::function<QSize(double)> size)
{
    sizeAtScale = std::move(size);
    // The size is shown at once, not only after the first change of the scale.
    updatePictureSize();
}

void set_screenshot_scale_dialog::updatePictureSize()
{
    const QSize size = sizeAtScale ? sizeAtScale(getScale()) : QSize();
    // No function yet, or a size with a zero or negative side, empties the label.
    if (size.isEmpty()) {
        pictureSize->clear();
        return;
    }
    pictureSize->setText(tr("Picture: %1 x %2 pixels").arg(size.width()).arg(size.height()));
}

set_screenshot_scale_dialog::~set_screenshot_scale_dialog()
{
    delete ui;
}

double set_screenshot_scale_dialog::getScale() const
{
    return ui->screenshot_scale_SpinBox->value();
}
