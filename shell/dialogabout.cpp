#include "shell/dialogabout.h"

#include "ui_dialogabout.h"

#include "resources/shared_constants.h"
#include "shell/licensedialog.h"

#include <QPixmap>
#include <QPushButton>

DialogAbout::DialogAbout(QWidget* parent) : QDialog(parent), ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
    ui->label->setPixmap(QPixmap("://splash20250"));
    ui->label->show();
    setWindowTitle(tr("About"));
    // The button's text would otherwise follow Qt's own translations only.
    ui->buttonBox->button(QDialogButtonBox::Close)->setText(tr("Close"));
    // The version is the same in every language.
    ui->versionLabel->setText(QStringLiteral("Version: ") + QString::fromStdString(MORVELIAN_VERSION));
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

void DialogAbout::on_pushButton_clicked()
{
    licenseDialog dialog("qrc:/licenses/morvlLicense");
    dialog.exec();
}

void DialogAbout::on_pushButton_2_clicked()
{
    licenseDialog dialog("qrc:/licenses/qtlgpl");
    dialog.exec();
}
