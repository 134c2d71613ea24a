#include "views/colorpalettewidget.h"

#include <QPainter>

ColorPaletteWidget::ColorPaletteWidget(const ColorPalette& initial, QWidget* parent)
    : QWidget(parent), palette(initial)
{
    setMinimumHeight(40);
    setMaximumHeight(60);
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
    const QRect bar(60, 10, std::max(1, width() - 120), std::max(1, height() - 20));
    // The same lookup as the profile view's colours, one column at a time.
    for (int x = 0; x < bar.width(); ++x) {
        const double position = bar.width() > 1 ? double(x) / (bar.width() - 1) : 0.0;
        painter.setPen(palette.color_gradient.getColorAt(position));
        painter.drawLine(bar.left() + x, bar.top(), bar.left() + x, bar.bottom());
    }
    painter.setPen(this->QWidget::palette().windowText().color());
    painter.drawRect(bar);
    painter.drawText(QRect(0, 0, 58, height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(palette.min_db, 'f', 0));
    painter.drawText(QRect(bar.right() + 4, 0, 58, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(palette.max_db, 'f', 0));
}
