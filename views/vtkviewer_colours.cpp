// Colour mapping of the profile view: the transfer function from the palette
// for the layer on show, and the colour bar.
#include "views/vtkviewer.h"

#include <vtkColorTransferFunction.h>
#include <vtkRenderer.h>
#include <vtkScalarBarActor.h>
#include <vtkTextProperty.h>

void vtkViewer::updateColorTransferFunction()
{
    // A fresh function on each call, so no points from an earlier palette or layer remain; with no
    // stops it stays empty.
    colorTransferFunction = vtkSmartPointer<vtkColorTransferFunction>::New();
    colorTransferFunction->SetColorSpaceToRGB();
    colorTransferFunction->SetScaleToLinear();
    const ColorGradient& stops = palette.color_gradient;
    // A palette read from a file may hold no stop: then there is nothing to spread.
    if (stops.empty())
        return;

    // End points are added only where the layer reaches past the palette: palette 500–3000 over a
    // layer 300–3500 adds 300 in the first stop's colour and 3500 in the last's.
    const auto [low, high] = layerRange(surfaceLayer(showType));
    const double minimum = palette.min_db, maximum = palette.max_db;
    if (minimum > low)
        colorTransferFunction->AddRGBPoint(low, stops.front().mr, stops.front().mg, stops.front().mb);
    if (high > maximum)
        colorTransferFunction->AddRGBPoint(high, stops.back().mr, stops.back().mg, stops.back().mb);
    for (const GradientColorPoint& stop : stops) {
        // Stop positions run from 0 to 1 over the palette range: mval 0.5 on 500–3000 lands at
        // 1750; a stop at exactly 1 is placed 0.1 past the maximum.
        double at = minimum + (maximum - minimum) * stop.mval;
        if (stop.mval == 1.0)
            at += 0.1;
        colorTransferFunction->AddRGBPoint(at, stop.mr, stop.mg, stop.mb);
    }
}

void vtkViewer::addScalarBar(vtkRenderer* target, vtkScalarsToColors* lookupTable, bool horizontal,
                             bool equidistantLabels, int titleFontSize, int labelFontSize)
{
    auto bar = vtkSmartPointer<vtkScalarBarActor>::New();
    bar->SetLookupTable(lookupTable);
    // Equidistant labels give one tick label per palette stop; otherwise tick labels are off and
    // annotations are drawn before the bar.
    if (equidistantLabels) {
        bar->SetNumberOfLabels(int(palette.color_gradient.size()));
        bar->DrawAnnotationsOff();
    } else {
        bar->DrawTickLabelsOff();
        bar->DrawAnnotationsOn();
        bar->SetTextPositionToPrecedeScalarBar();
    }
    bar->SetPosition(0.885, 0.115);
    bar->SetHeight(0.72);
    bar->SetWidth(0.04);
    bar->SetTitle(colourBarTitle(showType).toUtf8().constData());
    bar->UnconstrainedFontSizeOn();
    bar->SetLabelFormat("%8.1f");
    // The vertical settings above are the default; a horizontal bar overrides height, width and
    // position to a strip from 0.25 to 0.75 of the width at the bottom.
    if (horizontal) {
        bar->SetOrientationToHorizontal();
        bar->SetHeight(0.05);
        bar->SetWidth(0.5);
        bar->SetPosition(0.25, 0.0);
    } else {
        bar->SetWidth(0.04);
    }
    vtkTextProperty* labels = bar->GetLabelTextProperty();
    labels->SetColor(0.0, 0.0, 0.0);
    // Font sizes follow exportScale, so pictures scale the bar's text with their other fonts.
    labels->SetFontSize(int(labelFontSize * exportScale));
    labels->BoldOff();
    labels->SetFontFamilyToTimes();
    vtkTextProperty* title = bar->GetTitleTextProperty();
    title->SetColor(0.0, 0.0, 0.0);
    title->SetFontSize(int(titleFontSize * exportScale));
    title->BoldOn();
    title->SetFontFamilyToTimes();
    // Annotations share the label text property, so they match the labels' colour, size and font.
    bar->SetAnnotationTextProperty(labels);
    target->AddActor2D(bar);
}
