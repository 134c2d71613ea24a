#include "views/plot_attenuation.h"

#include "document/tomodocument.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

plot_attenuation::plot_attenuation(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("plot_attenuation");
    resize(400, 300);
    setWindowTitle(tr("Form"));
}

namespace {

const double gap = std::numeric_limits<double>::quiet_NaN();

// Receiver positions of a shot's spread; empty when the spread index is bad.
std::vector<double> receiverPositions(const TomoDocument& doc, size_t shot)
{
    std::vector<double> xs;
    if (shot >= doc.ttArray.size())
        return xs;
    const int spread = doc.ttArray[shot].indexStesa;
    if (spread < 0 || size_t(spread) >= doc.goephonesStringSet.size())
        return xs;
    for (const auto& pos : doc.goephonesStringSet[size_t(spread)])
        xs.push_back(pos.x);
    return xs;
}

} // namespace

void plot_attenuation::setAmplitudeCurves()
{
    if (!document)
        return;
    stagedSeries.clear();
    for (size_t shot = 0; shot < document->att_array.size(); ++shot) {
        const auto xs = receiverPositions(*document, shot);
        const auto& amplitudes = document->att_array[shot].measured_amplitude;
        PlotSeries series;
        series.colour = int64_t(shot) == selectedShot ? 0xff0000 : 0x999999;
        for (size_t i = 0; i < std::min(xs.size(), amplitudes.size()); ++i) {
            series.x.push_back(xs[i]);
            series.y.push_back(amplitudes[i] > 0.0 ? std::log(amplitudes[i]) : gap);
        }
        stagedSeries.push_back(series);
    }
}

void plot_attenuation::setAttenuationCurves()
{
    if (!document)
        return;
    stagedSeries.clear();
    for (size_t shot = 0; shot < document->att_array.size(); ++shot) {
        const auto xs = receiverPositions(*document, shot);
        const auto& record = document->att_array[shot];
        const bool selected = int64_t(shot) == selectedShot;
        PlotSeries measured, computed;
        measured.mode = 1;
        computed.mode = 0;
        measured.colour = computed.colour = selected ? 0xff0000 : 0x999999;
        measured.penWidth = computed.penWidth = selected ? 3 : 1;
        for (size_t i = 0; i < xs.size(); ++i) {
            if (i < record.attenuation.size()) {
                measured.x.push_back(xs[i]);
                measured.y.push_back(record.attenuation[i]);
            }
            if (i < record.computed_attenuation.size()) {
                computed.x.push_back(xs[i]);
                computed.y.push_back(record.computed_attenuation[i]);
            }
        }
        stagedSeries.push_back(measured);
        stagedSeries.push_back(computed);
    }
}

void plot_attenuation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    double xMin = std::numeric_limits<double>::max(), xMax = -xMin, yMin = xMin, yMax = -xMin;
    for (const auto& s : stagedSeries)
        for (size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            if (std::isnan(s.y[i]))
                continue;
            xMin = std::min(xMin, s.x[i]);
            xMax = std::max(xMax, s.x[i]);
            yMin = std::min(yMin, s.y[i]);
            yMax = std::max(yMax, s.y[i]);
        }
    if (xMax <= xMin || yMax <= yMin)
        return;
    const double margin = 20.0;
    auto toScreen = [&](double x, double y) {
        return QPointF(margin + (x - xMin) / (xMax - xMin) * (width() - 2 * margin),
                       height() - margin - (y - yMin) / (yMax - yMin) * (height() - 2 * margin));
    };
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& s : stagedSeries) {
        painter.setPen(QPen(QColor::fromRgb(s.colour), s.penWidth));
        QPainterPath path;
        bool open = false;
        for (size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            if (std::isnan(s.y[i])) {
                open = false;
                continue;
            }
            const QPointF p = toScreen(s.x[i], s.y[i]);
            if (s.mode == 1) {
                painter.drawEllipse(p, 2, 2);
                continue;
            }
            open ? path.lineTo(p) : path.moveTo(p);
            open = true;
        }
        painter.drawPath(path);
    }
}
