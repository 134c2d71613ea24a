/*
 * Paints the slider by hand: the style draws just the handle subcontrol at value(), in a palette
 * built from color.
 */
#include "views/sliderhandle.h"

#include <QPainter>
#include <QStyleOptionSlider>

SliderHandle::SliderHandle(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setEnabled(false);
}

void SliderHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Both fields come from value(), so the knob is drawn at the value whatever sliderPosition
    // held.
    option.sliderValue = value();
    option.sliderPosition = value();
    // The knob only: the handles share one track under the colour bar.
    option.subControls = QStyle::SC_SliderHandle;
    option.palette = QPalette(color);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
