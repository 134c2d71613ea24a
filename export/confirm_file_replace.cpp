/*
 * Builds the warning box asking whether to replace an existing file, showing its path; Escape
 * answers Cancel and there is no default button.
 */
#include "export/confirm_file_replace.h"

Confirm_File_Replace::Confirm_File_Replace(const QString& path, QWidget* parent)
    : QMessageBox(parent)
{
    setWindowTitle(tr("Confirm file replace"));
    setIcon(QMessageBox::Warning);
    setStandardButtons(QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel);
    setDefaultButton(QMessageBox::NoButton);
    setEscapeButton(QMessageBox::Cancel);
    setText(tr("The following file already exists. Do you want to replace it?\n\n") + path + "\n");
}
