#pragma once
// Answers to the window's dialogs that the window benchmarks give alike: OK
// as offered, every picture chosen, a file name typed as a user types it.

#include "export/selectexport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace bench {

inline void clickOk(QWidget* dialog)
{
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        buttons->button(QDialogButtonBox::Ok)->click();
}

inline void chooseEveryPicture(selectExport* pictures)
{
    for (QCheckBox* box : pictures->findChildren<QCheckBox*>())
        if (box->objectName().startsWith("check") && box->isEnabled() && !box->isChecked())
            box->click();
    clickOk(pictures);
}

inline void acceptFileName(QFileDialog* files, const QString& name)
{
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    QMetaObject::invokeMethod(files, "accept");
}

}  // namespace bench
