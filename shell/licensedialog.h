#pragma once
// Viewer of a licence text compiled into the program.

#include <QDialog>
#include <QString>

namespace Ui {
class licenseDialog;
}

class licenseDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the licence of the Qt libraries.
    explicit licenseDialog(QWidget* parent = nullptr);
    // Shows the document at `url`, e.g. "qrc:/licenses/morvlLicense".
    explicit licenseDialog(const QString& url, QWidget* parent = nullptr);
    ~licenseDialog() override;

    Ui::licenseDialog* ui = nullptr;
};
