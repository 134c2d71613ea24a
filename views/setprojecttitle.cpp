/*
 * Edits the project title: setTitle fills both title and the field, and OK copies the field's text
 * back into title.
 */
#include "views/setprojecttitle.h"

#include "document/title_limits.h"
#include "ui_setprojecttitle.h"

setProjectTitle::setProjectTitle(QWidget* parent)
    : QDialog(parent), ui(new Ui::setProjectTitle)
{
    ui->setupUi(this);
    // What the field takes, a project saves and opens again.
    ui->titleEdit->setMaxLength(kMaxTitleCharacters);
}

setProjectTitle::~setProjectTitle()
{
    delete ui;
}

void setProjectTitle::setTitle(std::string text)
{
    // Storing it here means Cancel leaves title as it was passed in.
    title = std::move(text);
    ui->titleEdit->setText(QString::fromStdString(title));
}

void setProjectTitle::on_buttonBox_accepted()
{
    title = ui->titleEdit->text().toStdString();
}
