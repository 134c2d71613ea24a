/*
 * A single editable shot row with a title label, two value fields for x and elevation, and a combo
 * of spread numbers. The second constructor fills the row from a position, and the getters read
 * the fields back. The spread is read from the combo's text, and a combo index of -1 means no
 * spread is chosen.
 */
#include "geometry/shoteditwidget.h"

#include "ui_shoteditwidget.h"

#include <iostream>

shotEditWidget::shotEditWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::shotEditWidget)
{
    ui->setupUi(this);
}

// Delegating to the first constructor runs setupUi before the fields are filled.
shotEditWidget::shotEditWidget(const QString& title, const Pos2d& position, QWidget* parent)
    : shotEditWidget(parent)
{
    ui->label->setText(title);
    ui->lineEdit->setValue(position.x);
    ui->lineEdit_2->setValue(position.z);
}

shotEditWidget::~shotEditWidget() { delete ui; }

double shotEditWidget::getX() const { return ui->lineEdit->value(); }

double shotEditWidget::getZ() const { return ui->lineEdit_2->value(); }

int shotEditWidget::getGeometryId() const
{
    bool isNumber = false;
    // The items are "0" to "count - 1", so the parsed text equals the combo index.
    const int id = ui->comboBox->currentText().toInt(&isNumber, 10);
    return isNumber ? id : 0;
}

bool shotEditWidget::hasGeometryId() const { return ui->comboBox->currentIndex() >= 0; }

void shotEditWidget::setGeometryIds(int count, int current)
{
    for (int i = 0; i < count; ++i) {
        ui->comboBox->addItem(QString::number(i), i);
        std::cout << i << '\n';
    }
    // An out-of-range current, such as -1, or 5 with a count of 3, leaves the combo at index -1.
    // hasGeometryId then reports false, and the shot keeps its spread.
    ui->comboBox->setCurrentIndex(current >= 0 && current < count ? current : -1);
}
