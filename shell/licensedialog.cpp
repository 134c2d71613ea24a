/*
 * Wraps the designer form in a dialog; the URL constructor first builds the form by delegation,
 * then loads that URL into the text browser.
 */
#include "shell/licensedialog.h"

#include "ui_licensedialog.h"

#include <QUrl>

licenseDialog::licenseDialog(QWidget* parent) : QDialog(parent), ui(new Ui::licenseDialog)
{
    ui->setupUi(this);
}

licenseDialog::licenseDialog(const QString& url, QWidget* parent) : licenseDialog(parent)
{
    ui->textBrowser->setSource(QUrl(url));
}

licenseDialog::~licenseDialog()
{
    delete ui;
}
