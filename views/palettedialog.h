#pragma once
// The "Palette" dialog: pick the current palette, edit it, create an editable
// copy, load palettes from files and save the selected one. It works on its
// own copy of the window's palette list; only OK hands the copy back.

#include "views/palettes/color_palette.h"

#include <QDialog>

class QGridLayout;
class QPushButton;
class ColorPaletteWidget;
class Ui_PaletteDialog;

class PaletteDialog : public QDialog {
    Q_OBJECT
public:
    PaletteDialog(PaletteList* list, QWidget* parent = nullptr);
    ~PaletteDialog() override;

    // Appends a palette and selects it.
    void addPalette(const ColorPalette& palette);
    // The editor's range fields, truncated toward zero.
    int getMinValue() const;
    int getMaxValue() const;
    ColorPaletteWidget* editor() const { return paletteEditor; }

    QGridLayout* dialogLayout = nullptr;
    PaletteList list;
    QPushButton* deletePaletteButton = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* saveButton = nullptr;
    Ui_PaletteDialog* ui = nullptr;

public slots:
    void updatePaletteInfoFromSelection(int selected_palette);
    void update_modified_palette();
    void edit_palette();
    void delete_palette();
    void load_palette();
    void save_palette();

private:
    ColorPaletteWidget* paletteEditor = nullptr;
};
