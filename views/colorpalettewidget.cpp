#include "views/colorpalettewidget.h"

#include <QLinearGradient>
#include <QPainter>

ColorPaletteWidget::ColorPaletteWidget(const ColorPalette& initial, QWidget* parent)
    : QWidget(parent), palette(initial)
{
    setMinimumWidth(60);
    setMaximumWidth(90);
}

void ColorPaletteWidget::setPalette(const ColorPalette& newPalette)
{
    palette = newPalette;
    update();
    emit paletteChanged(palette);
}

void ColorPaletteWidget::updateSliderRanges()
{
    update();
}

void ColorPaletteWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect bar(10, 20, 20, height() - 40);
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    for (const auto& stop : palette.color_gradient)
        gradient.setColorAt(stop.mval, QColor::fromRgbF(float(stop.mr), float(stop.mg), float(stop.mb)));
    painter.fillRect(bar, gradient);
    painter.setPen(palette.color_gradient.empty() ? Qt::gray : this->QWidget::palette().windowText().color());
    painter.drawRect(bar);
    painter.drawText(QRect(0, 0, width(), 18), Qt::AlignCenter, QString::number(palette.max_db, 'f', 0));
    painter.drawText(QRect(0, height() - 18, width(), 18), Qt::AlignCenter, QString::number(palette.min_db, 'f', 0));
}
