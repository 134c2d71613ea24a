/*
 * Builds the settings dialog from the uic form. It fills the language box with native language
 * names and keeps the chosen language and style index in public fields. The display options live
 * only in their check boxes and are reached through the getters and setters. setLanguageOnly cuts
 * the form down to the language choice by deleting the style page and the Cancel button.
 */
#include "shell/settingdialog.h"

#include "ui_settingdialog.h"

#include <QLocale>
#include <QPushButton>

SettingDialog::SettingDialog(const LanguageList& languages, int currentLanguage, QWidget* parent)
    : QDialog(parent), ui(new Ui::SettingDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("User Settings"));
    ui->toolBox->setItemText(0, tr("Languages"));
    for (const auto& language : languages) {
        // The first letter is raised, so "français" becomes "Français". Each box index stays the
        // position in languages.
        QString name = QLocale(language.first).nativeLanguageName();
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        ui->lang_combobox->addItem(name);
    }
    ui->lang_combobox->setCurrentIndex(currentLanguage);
    selectedLanguage = currentLanguage;
    // Connected only after filling and selecting, so those calls never reach the slot;
    // selectedLanguage is set directly instead.
    connect(ui->lang_combobox, SIGNAL(currentIndexChanged(int)), this, SLOT(update_selected_language(int)));
}

SettingDialog::~SettingDialog()
{
    delete ui;
}

void SettingDialog::setLanguageOnly()
{
    setWindowTitle(tr("Morvelian - User Settings"));
    ui->toolBox->setItemText(0, tr("Select your language:"));
    ui->toolBox->setCurrentIndex(0);
    ui->toolBox->setItemEnabled(1, false);
    ui->toolBox->setItemText(1, QString());
    QWidget* stylePage = ui->toolBox->widget(1);
    // removeItem does not delete the page, so it is deleted here. The form pointers into the page
    // are then nulled, and setAppStyle checks app_style_comboBox for null.
    ui->toolBox->removeItem(1);
    delete stylePage;
    ui->app_page = nullptr;
    ui->app_style_comboBox = nullptr;
    ui->label = nullptr;
    resize(width(), 150);
    // Cancel is removed only when the box holds more than one button, so OK always stays.
    QAbstractButton* cancel = ui->buttonBox->buttons().size() > 1 ? ui->buttonBox->button(QDialogButtonBox::Cancel)
                                                                   : nullptr;
    if (cancel) {
        ui->buttonBox->removeButton(cancel);
        delete cancel;
    }
}

bool SettingDialog::getZoomIn() const { return ui->zoomCB->isChecked(); }
bool SettingDialog::getCutHorizontal() const { return ui->cutCB->isChecked(); }
bool SettingDialog::getShowFiltered() const { return ui->filteredCB->isChecked(); }
bool SettingDialog::getFillWiggle() const { return ui->wiggleCB->isChecked(); }
bool SettingDialog::getShowAllTraces() const { return ui->showAllCB->isChecked(); }
bool SettingDialog::getTwoColors() const { return ui->use_two_colors->isChecked(); }
void SettingDialog::setZoomIn(bool b) { ui->zoomCB->setChecked(b); }
void SettingDialog::setCutHorizontal(bool b) { ui->cutCB->setChecked(b); }
void SettingDialog::setShowFiltered(bool b) { ui->filteredCB->setChecked(b); }
void SettingDialog::setFillWiggle(bool b) { ui->wiggleCB->setChecked(b); }
void SettingDialog::setShowAllTraces(bool b) { ui->showAllCB->setChecked(b); }
void SettingDialog::setTwoColors(bool b) { ui->use_two_colors->setChecked(b); }

void SettingDialog::setAppStyle(int index)
{
    appStyle = index;
    if (ui->app_style_comboBox)
        ui->app_style_comboBox->setCurrentIndex(index);
}

void SettingDialog::update_selected_language(int selected)
{
    selectedLanguage = selected;
}

// Reached through setupUi's connection by name, so appStyle follows the style box.
void SettingDialog::on_app_style_comboBox_currentIndexChanged(int index)
{
    appStyle = index;
}
