// The palette editor's layout, the palette it shows and its refresh steps.
#include "views/colorpalettewidget.h"

#include "views/sliderhandle.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The labels sit at columns 0, 5, 10, 15 and 20: the ends, quarters and middle of the 21 columns.
constexpr int kColumns = 21;  // the bar and every handle span all columns
// The largest int as a double; both fields accept values within plus or minus this.
constexpr double kFieldLimit = 2147483647.0;
const char* const kBoxStyle = "border: 1px solid grey;";

// Stop components are fractions from 0 to 1, scaled by 255 and truncated, so 0.5 becomes 127.
QString stopColourName(const GradientColorPoint& stop)
{
    return QColor(int(255 * stop.mr), int(255 * stop.mg), int(255 * stop.mb)).name();
}

}  // namespace

ColorPaletteWidget::ColorPaletteWidget(const ColorPalette& initial, QWidget* parent)
    : QWidget(parent)
{
    // The layout comes first because setPalette writes into its fields and adds handles to its
    // grid.
    buildLayout();
    setPalette(initial);
}

void ColorPaletteWidget::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    barLayout = new QGridLayout;
    outer->addLayout(barLayout);

    minField = new QDoubleSpinBox(this);
    maxField = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* field : {minField, maxField}) {
        field->setRange(-kFieldLimit, kFieldLimit);
        field->setStyleSheet(kBoxStyle);
        // A value counts once typed out (Enter or leaving the field): the
        // first digits of a new maximum lie below the minimum and would
        // spring back at once.
        field->setKeyboardTracking(false);
    }
    minField->setAlignment(Qt::AlignLeft);
    maxField->setAlignment(Qt::AlignRight);
    quarterLabel = new QLabel(this);
    middleLabel = new QLabel(this);
    threeQuarterLabel = new QLabel(this);
    for (QLabel* label : {quarterLabel, middleLabel, threeQuarterLabel}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setStyleSheet(kBoxStyle);
    }
    barLayout->addWidget(minField, 0, 0);
    barLayout->addWidget(quarterLabel, 0, 5);
    barLayout->addWidget(middleLabel, 0, 10);
    barLayout->addWidget(threeQuarterLabel, 0, 15);
    barLayout->addWidget(maxField, 0, 20);

    gradientBar = new QLabel(this);
    gradientBar->setAutoFillBackground(true);
    gradientBar->setFixedHeight(15);
    // The bar takes row 1 across all columns; createHandle puts every handle on row 2.
    barLayout->addWidget(gradientBar, 1, 0, 1, kColumns);

    selectedGroup = new QGroupBox(this);
    auto* groupLayout = new QHBoxLayout(selectedGroup);
    valueCaption = new QLabel(selectedGroup);
    groupLayout->addWidget(valueCaption);
    selectedValueLabel = new QLabel(selectedGroup);
    selectedValueLabel->setStyleSheet(kBoxStyle);
    groupLayout->addWidget(selectedValueLabel);
    groupLayout->addSpacing(120);
    colorButton = new QPushButton(QIcon(":/icons/color-icon2.jpg"), QString(), selectedGroup);
    deleteButton = new QPushButton(QIcon(":/icons/delete_icon.ico"), QString(), selectedGroup);
    groupLayout->addWidget(colorButton);
    groupLayout->addWidget(deleteButton);
    selectedGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    outer->addWidget(selectedGroup);

    auto* addRow = new QHBoxLayout;
    addButton = new QPushButton(QIcon(":/icons/add_icon.ico"), QString(), this);
    // retranslate sets the texts of all five labelled widgets, so it can run only once addButton
    // exists.
    retranslate();
    addRow->addWidget(addButton);
    outer->addLayout(addRow);
    outer->addStretch();

    connect(addButton, &QPushButton::clicked, this, &ColorPaletteWidget::addHandle);
    connect(colorButton, &QPushButton::clicked, this, &ColorPaletteWidget::updateHandleColor);
    connect(deleteButton, &QPushButton::clicked, this, &ColorPaletteWidget::deleteHandle);
    // These are connected before setPalette runs, and setValue emits valueChanged when the value
    // differs, so these slots also run while a palette is set.
    connect(minField, &QDoubleSpinBox::valueChanged, this, &ColorPaletteWidget::updateMinValue);
    connect(maxField, &QDoubleSpinBox::valueChanged, this, &ColorPaletteWidget::updateMaxValue);

    // Stays hidden until setPalette shows it for an editable palette; the colour and delete
    // buttons wait for a selection.
    addButton->hide();
    selectedGroup->hide();
    colorButton->setEnabled(false);
    deleteButton->setEnabled(false);
}

int ColorPaletteWidget::sliderUnits(double value) const
{
    // Truncates toward zero, maps NaN to 0 and clamps to the int range: with scale 100, -12.345
    // gives -1234, and 1e12 gives INT_MAX.
    const double units = std::trunc(value * scale);
    if (std::isnan(units))
        return 0;
    return int(std::clamp(units, double(INT_MIN), double(INT_MAX)));
}

int ColorPaletteWidget::paletteUnits(const SliderHandle* handle) const
{
    // Integer division truncates toward zero: a slider value of -1234 with scale 100 gives -12.
    // The scale is cast to int before dividing.
    return handle->value() / int(scale);
}

void ColorPaletteWidget::placeOnSlider(SliderHandle* handle)
{
    const double low = handle->minimum(), high = handle->maximum();
    // Places the handle at its stored fraction of the current range: range -1000 to 1000 and
    // position 0.25 give -500. The fraction, not the value, is kept when the range changes.
    handle->setValue(int(std::trunc(low + (high - low) * handle->position)));
}

void ColorPaletteWidget::clearSelection()
{
    // -1 means no selection; updateHandleStyleSheets and updateSelectedHandleLabel then do
    // nothing.
    selected = -1;
    colorButton->setEnabled(false);
    deleteButton->setEnabled(false);
    selectedValueLabel->hide();
}

void ColorPaletteWidget::setPalette(const ColorPalette& newPalette)
{
    palette = newPalette;
    editable = palette.is_editable;
    selectedGroup->setVisible(editable);
    addButton->setVisible(editable);
    clearSelection();

    // Deleting a child widget also takes it out of the grid layout, so no empty handle rows are
    // left behind.
    while (!handles.empty()) {
        delete handles.back();
        handles.pop_back();
    }
    const ColorGradient& stops = palette.color_gradient;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // A stop's mval is its fraction of min to max: min -60, max 0 and mval 0.25 give -45.
        const double value = (palette.max_db - palette.min_db) * stops[i].mval + palette.min_db;
        // Passing the stop's own index adds no new stop, and inserting at i keeps the handles in
        // stop order.
        SliderHandle* handle = handles[createHandle(sliderUnits(value), int(i))];
        // The exact mval replaces the position that createHandle worked out from the truncated
        // slider value, and the handle is placed again from it.
        handle->position = stops[i].mval;
        placeOnSlider(handle);
        handle->color = stops.getColorAt(stops[i].mval);
    }
    // updateSliderRanges then gives every handle the new range and places each one again at its
    // fraction.
    minField->setValue(palette.min_db);
    maxField->setValue(palette.max_db);
    updateSliderRanges();
    updateGradientStyleSheet();
}

int ColorPaletteWidget::createHandle(int value, int index)
{
    auto* handle = new SliderHandle(this);
    handle->setRange(sliderUnits(palette.min_db), sliderUnits(palette.max_db));
    const double low = handle->minimum(), high = handle->maximum();
    // An empty range has no relative position: the handle sits at its start.
    handle->position = high > low ? std::clamp((value - low) / (high - low), 0.0, 1.0) : 0.0;
    handle->setValue(value);
    handle->color = palette.color_gradient.getColorAt(handle->position);

    // A new handle (index -1) adds a stop before the first stop with a larger mval, so the stops
    // stay sorted and an equal mval goes after them: with stops 0, 0.5 and 1, a new stop at 0.5
    // gets index 2.
    if (index == -1) {
        GradientColorPoint stop{handle->color.redF(), handle->color.greenF(), handle->color.blueF(),
                                handle->position};
        ColorGradient& stops = palette.color_gradient;
        auto place = std::find_if(stops.begin(), stops.end(),
                                  [&](const GradientColorPoint& other) { return other.mval > stop.mval; });
        index = int(place - stops.begin());
        stops.insert(place, stop);
    }
    // An index past the end appends the handle.
    index = std::clamp(index, 0, int(handles.size()));
    handles.insert(handles.begin() + index, handle);
    // The new handle and every later one are renumbered to match their place in the vector.
    for (std::size_t i = std::size_t(index); i < handles.size(); ++i)
        handles[i]->index = int(i);

    // A plain fill in the handle's colour; selection styling is applied by
    // updateHandleStyleSheets.
    handle->setStyleSheet("QSlider::handle:horizontal {background-color:" + handle->color.name() + ";}");
    // In its row before it is shown: showing a widget lays out the window at
    // once, and a moment without the handle row would resize the profile
    // view (a frame drawn each time).
    barLayout->addWidget(handle, 2, 0, 1, kColumns);
    handle->show();
    return index;
}

void ColorPaletteWidget::updateGradientStyleSheet()
{
    QStringList stops;
    for (const GradientColorPoint& stop : palette.color_gradient)
        stops << " stop:" + QString::number(stop.mval, 'g', 6) + " " + stopColourName(stop);
    gradientBar->setStyleSheet(
        "border: 1px solid grey; font-size: 11px; background-color: qlineargradient( x1: 0, y1: 0, x2: 1, y2: 0," +
        stops.join(", ") + ");");
}

void ColorPaletteWidget::updateHandleStyleSheets()
{
    // With no selection, neither the handles nor the bar are restyled.
    if (selected < 0)
        return;
    for (SliderHandle* handle : handles) {
        const QString name = handle->color.name();
        // The selected handle gets a thick border in its colour instead of a fill.
        if (handle->index == selected)
            handle->setStyleSheet("QSlider::handle:horizontal {                         border: 8px solid " + name +
                                  ";                         border-radius: 5px;                         }");
        else
            handle->setStyleSheet("QSlider::handle:horizontal {background-color:" + name + ";}");
    }
    updateGradientStyleSheet();
}

void ColorPaletteWidget::updateScaleLabels()
{
    // With min -60 and max 0 the labels read -45, -30 and -15; at 2 significant digits, a value
    // like 1234 shows as 1.2e+03.
    const double centre = (palette.min_db + palette.max_db) / 2;
    quarterLabel->setText(QString::number((palette.min_db + centre) / 2, 'g', 2));
    middleLabel->setText(QString::number(centre, 'g', 2));
    threeQuarterLabel->setText(QString::number((palette.max_db + centre) / 2, 'g', 2));
}

void ColorPaletteWidget::updateSelectedHandleLabel()
{
    // An index outside the handles leaves the label unchanged.
    if (selected < 0 || selected >= int(handles.size()))
        return;
    // Shown in palette units, meaning the slider value divided by the scale.
    selectedValueLabel->setText(QString::number(double(paletteUnits(handles[std::size_t(selected)])), 'g', 2));
    selectedValueLabel->show();
}

void ColorPaletteWidget::updateSliderRanges()
{
    updateScaleLabels();
    // Each handle takes the new range and is placed again at its stored fraction, so handles keep
    // their relative places when min or max change.
    for (SliderHandle* handle : handles) {
        handle->setMaximum(sliderUnits(palette.max_db));
        handle->setMinimum(sliderUnits(palette.min_db));
        placeOnSlider(handle);
    }
}

// The panel is built before a translator is installed, and stays while the
// language is switched: the window retranslates it with its own texts.
void ColorPaletteWidget::retranslate()
{
    selectedGroup->setTitle(tr("Selected Handle"));
    valueCaption->setText(tr("Value: "));
    colorButton->setText(tr("Set Selected Slider Color "));
    deleteButton->setText(tr("Delete Selected Slider "));
    addButton->setText(tr("Add Slider "));
}
