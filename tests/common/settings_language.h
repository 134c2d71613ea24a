/*
 * Picks the list position of `code` first and fails at once when there is none. The scripted step
 * then drives the settings dialog that the action opens, selecting that position and pressing OK.
 * Afterwards the script must have run, and the window's currentLanguage must equal the chosen
 * position.
 */
#pragma once
// Switches the interface language as a user does: Settings, the language
// list, OK.

#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"

#include "shell/settingdialog.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_settingdialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

inline void chooseLanguageInSettings(morvelian_MainWindows& window, const QString& code)
{
    const int index = languageIndex(window, code);
    ASSERT_GE(index, 0) << code.toStdString();
    ModalScript script({[index](QWidget* modal) {
        auto* dialog = qobject_cast<SettingDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
        dialog->ui->lang_combobox->setCurrentIndex(index);
        dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    }});
    window.ui->actionSettings->trigger();
    ASSERT_TRUE(script.finished());
    ASSERT_EQ(window.currentLanguage, index);
}
