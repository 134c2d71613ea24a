/*
 * Draws one curve, or a pair of curves, per shot from the document's attenuation records against
 * the positions of that shot's geophone spread. Each paint rebuilds stagedSeries from the document
 * in the form dbMode picks, copies it into the plot's series and paints. Shots whose spread cannot
 * be found are left out. Missing or non-positive values become NaN points.
 */
#include "views/plot_attenuation.h"

#include "document/tomodocument.h"

#include <QPainter>
#include <cmath>
#include <limits>

namespace {

// A NaN y marks a point that has no value.
const double gap = std::numeric_limits<double>::quiet_NaN();

// The geophone spread of shot i, or null when the shot has no travel-time
// record or its spread index is not in the list (geometry edits can leave
// the attenuation records out of step).
const GeophoneString* spreadOfShot(const TomoDocument& doc, std::size_t i)
{
    // The attenuation index i is also used to index ttArray, so the two lists are taken to be in
    // shot order together.
    if (i >= doc.ttArray.size())
        return nullptr;
    const int spread = doc.ttArray[i].indexStesa;
    if (spread < 0 || std::size_t(spread) >= doc.goephonesStringSet.size())
        return nullptr;
    return &doc.goephonesStringSet[std::size_t(spread)];
}

double valueOrGap(const std::vector<double>& values, std::size_t j)
{
    return j < values.size() ? values[j] : gap;
}

} // namespace

plot_attenuation::plot_attenuation(QWidget* parent)
    : xyPlot(parent)
{
    if (objectName().isEmpty())
        setObjectName("plot_attenuation");
    resize(400, 300);
    setWindowTitle(tr("Form"));
}

void plot_attenuation::setAmplitudeCurves()
{
    if (!document)
        return;
    stagedSeries.clear();
    for (std::size_t i = 0; i < document->att_array.size(); ++i) {
        const GeophoneString* spread = spreadOfShot(*document, i);
        if (!spread)
            continue;
        // The default of -1 selects no shot.
        const bool selected = int64_t(i) == selectedShot;
        PlotSeries curve;
        curve.mode = 0;
        curve.penWidth = selected ? 2 : 1;
        curve.colour = selected ? 0xFF0000 : 0x444444;
        // For the selected shot altColour turns red only once it has a positive amplitude.
        curve.altColour = 0x999999;
        const auto& amplitudes = document->att_array[i].measured_amplitude;
        // The curve stops at the shorter of the amplitudes and the spread: 24 amplitudes on a
        // 12-geophone spread give 12 points.
        for (std::size_t j = 0; j < amplitudes.size() && j < spread->size(); ++j) {
            curve.x.push_back((*spread)[j].x);
            if (amplitudes[j] > 0.0) {
                // For example, an amplitude of 1 plots at 0 and e plots at 1.
                curve.y.push_back(std::log(amplitudes[j]));
                if (selected)
                    curve.altColour = 0xFF0000;
            } else {
                curve.y.push_back(gap);
            }
        }
        stagedSeries.push_back(curve);
    }
}

void plot_attenuation::setAttenuationCurves()
{
    if (!document)
        return;
    stagedSeries.clear();
    for (std::size_t i = 0; i < document->att_array.size(); ++i) {
        const GeophoneString* spread = spreadOfShot(*document, i);
        if (!spread)
            continue;
        const AttenuationRecord& record = document->att_array[i];
        const bool selected = int64_t(i) == selectedShot;
        PlotSeries measured;
        measured.mode = 2;
        measured.penWidth = 1;
        measured.colour = selected ? 0xFF0000 : 0x222222;
        measured.altColour = selected ? 0xFF0000 : 0xBBBBBB;
        PlotSeries computed;
        computed.mode = 3;
        computed.penWidth = 1;
        computed.colour = computed.altColour = 0xFF0000;
        // The point count follows the measured amplitudes. A shorter attenuation or computed list
        // turns its missing tail into gaps.
        for (std::size_t j = 0; j < record.measured_amplitude.size() && j < spread->size(); ++j) {
            const double x = (*spread)[j].x;
            const double decay = valueOrGap(record.attenuation, j);
            measured.x.push_back(x);
            // A NaN decay also fails the test and becomes a gap.
            measured.y.push_back(decay > 0.0 ? decay : gap);
            computed.x.push_back(x);
            computed.y.push_back(valueOrGap(record.computed_attenuation, j));
        }
        stagedSeries.push_back(measured);
        stagedSeries.push_back(computed);
    }
}

void plot_attenuation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The lower y bound is set back to automatic before every paint.
    autoYMin = true;
    if (dbMode != 0)
        setAttenuationCurves();
    else
        setAmplitudeCurves();
    // The staged curves are copied whole, so series always holds the form built for this paint.
    series = stagedSeries;
    paintTo(painter, width(), height());
}
