/*
 * One check-box-and-text row. It owns its ui and frees it on destruction, fixes its height at 85
 * pixels and shows its text as HTML. Every change of the box's state is re-emitted as
 * changed_selection_status without the value, so listeners call isChecked themselves.
 */
#include "geometry/geomtextwidget.h"

#include "ui_geomtextwidget.h"

geomTextWidget::geomTextWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::geomTextWidget)
{
    ui->setupUi(this);
    setMinimumHeight(85);
    setMaximumHeight(85);
    connect(ui->checkBox, SIGNAL(stateChanged(int)), this, SLOT(changed_selection(int)));
}

geomTextWidget::~geomTextWidget() { delete ui; }

bool geomTextWidget::isChecked() const { return ui->checkBox->isChecked(); }

void geomTextWidget::setChecked(bool checked) { ui->checkBox->setChecked(checked); }

void geomTextWidget::setText(QString text) { ui->textEdit->setHtml(text); }

void geomTextWidget::changed_selection(int) { emit changed_selection_status(); }
