#pragma once
// The palette editor: one palette as a horizontal colour bar between its
// minimum and maximum, one handle per colour stop under the bar, fields for
// the range and three scale labels. For an editable palette the user selects,
// drags, colours, adds and deletes handles. The editor works on its own copy
// of the palette and announces every change with `modified`; its owner copies
// `palette` back.
//
// Handle values are slider units: a palette value v is trunc(scale * v),
// clamped to the int range. Layout and refresh in colorpalettewidget.cpp,
// the user's edits in colorpalettewidget_editing.cpp.

#include "views/palettes/color_palette.h"

#include <QWidget>
#include <vector>

class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class SliderHandle;

class ColorPaletteWidget : public QWidget {
    Q_OBJECT
public:
    explicit ColorPaletteWidget(const ColorPalette& palette, QWidget* parent = nullptr);

    // Shows another palette; clears the selection.
    void setPalette(const ColorPalette& newPalette);
    // Makes the handle of a slider value; index -1 also inserts a new stop
    // at the handle's position. Returns the handle's index.
    int createHandle(int value, int index);

    void updateSliderRanges();
    void updateScaleLabels();
    void updateGradientStyleSheet();
    void updateSelectedHandleLabel();
    void updateHandleStyleSheets();
    // The panel's texts in the language installed now.
    void retranslate();

    // A palette value in slider units: truncated toward zero, clamped to the int range.
    int sliderUnits(double value) const;
    // A handle's value in palette units.
    int paletteUnits(const SliderHandle* handle) const;

    bool editable = false;
    unsigned int scale = 100;
    ColorPalette palette;
    QLabel* gradientBar = nullptr;
    QGridLayout* barLayout = nullptr;
    std::vector<SliderHandle*> handles;
    QGroupBox* selectedGroup = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* colorButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QDoubleSpinBox* minField = nullptr;
    QDoubleSpinBox* maxField = nullptr;
    QLabel* quarterLabel = nullptr;
    QLabel* middleLabel = nullptr;
    QLabel* threeQuarterLabel = nullptr;
    QLabel* selectedValueLabel = nullptr;
    QLabel* valueCaption = nullptr;
    int selected = -1;

public slots:
    void addHandle();
    void deleteHandle();
    void updateHandleColor();
    void updateMinValue(double value);
    void updateMaxValue(double value);

signals:
    void modified();
    // For listeners; the editor announces its own range changes through `modified`.
    void added_handle();
    void changed_min_value(int min);
    void changed_max_value(int max);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildLayout();
    // The handle's value at its relative position within its slider range.
    void placeOnSlider(SliderHandle* handle);
    // Where the handle's knob begins, in the editor's coordinates.
    QPoint knobPoint(const SliderHandle* handle) const;
    void clearSelection();
    // The fields keep two decimals: a field that shows the palette's own
    // value, rounded, stands for the exact value, so a range narrower than
    // the fields' steps (0.001 to 0.004) does not collapse.
    static double exactValue(const QDoubleSpinBox* field, double fieldValue, double paletteValue);
};
