#pragma once
// The modal dialog in which the user chooses the interface language, the
// application style and the display options. It only collects choices; the
// caller applies and saves them.

#include "shell/languages.h"

#include <QDialog>

namespace Ui {
class SettingDialog;
}

class SettingDialog : public QDialog {
    Q_OBJECT
public:
    SettingDialog(const LanguageList& languages, int currentLanguage, QWidget* parent = nullptr);
    ~SettingDialog() override;

    // The first-start form: only the language choice and OK.
    void setLanguageOnly();

    bool getZoomIn() const;
    bool getCutHorizontal() const;
    bool getShowFiltered() const;
    bool getFillWiggle() const;
    bool getShowAllTraces() const;
    bool getTwoColors() const;
    void setZoomIn(bool b);
    void setCutHorizontal(bool b);
    void setShowFiltered(bool b);
    void setFillWiggle(bool b);
    void setShowAllTraces(bool b);
    void setTwoColors(bool b);
    void setAppStyle(int index);

    int selectedLanguage = -1;
    int appStyle = 0;
    Ui::SettingDialog* ui = nullptr;

public slots:
    void update_selected_language(int selected);
    void on_app_style_comboBox_currentIndexChanged(int index);
};
