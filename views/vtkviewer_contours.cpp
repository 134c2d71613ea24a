// The isolines of the profile view: grey and black lines, their labels and,
// for the velocity with filled isolines, the coloured bands between them.
#include "views/vtkviewer.h"

#include "views/profile_overlay_geometry.h"

#include <algorithm>
#include <iostream>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>
#include <vtkLabeledDataMapper.h>
#include <vtkMath.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>

namespace {

// The point ids of every line of the polydata, in order.
std::vector<std::vector<vtkIdType>> linePointIds(vtkPolyData* lines)
{
    std::vector<std::vector<vtkIdType>> result;
    vtkCellArray* cells = lines->GetLines();
    if (!cells)
        return result;
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    for (cells->InitTraversal(); cells->GetNextCell(count, ids);)
        result.emplace_back(ids, ids + count);
    return result;
}

// Black lines through the same points: one RGB colour per line as cell scalars.
vtkSmartPointer<vtkActor> blackLinesActor(vtkPolyData* lines)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(lines->GetPoints());
    data->SetLines(lines->GetLines());
    auto colours = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colours->SetName("Colors");
    colours->SetNumberOfComponents(3);
    for (vtkIdType k = 0; k < lines->GetNumberOfLines(); ++k)
        colours->InsertNextTuple3(0, 0, 0);
    data->GetCellData()->SetScalars(colours);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(data);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

bool hasBlackLines(int type)
{
    return type == 2 || type == 8 || type == 11 || type == 14 || type == 20 || type == 23;
}

} // namespace

void vtkViewer::addContourActor(vtkRenderer* target, int type, vtkTextProperty* labelText)
{
    if (!isIsolineType(type)) {
        std::cerr << "vtkViewer::addContourActor" << " INVALID Parameter Type " << std::endl;
        return;
    }
    if (!contourFilter || !grid)
        return;
    // The array of the current show type, which the filter's values were
    // chosen for (pictures of other types keep it). One that does not fit
    // the grid (a layer of an earlier grid, or none) is not contoured.
    vtkDoubleArray* contoured = attachableArray(isolineLayer(showType));
    if (!contoured)
        return;
    grid->GetPointData()->SetScalars(contoured);
    if (!contourLines.serves(contourFilter, grid, contoured)) {
        ++contourLinesJoinedHere;
        contourLines = ContourLines::prepare(contourFilter, grid, contoured);
        contourLines.join();
    }
    vtkPolyData* lines = contourLines.lines;
    if (!lines)
        return;
    vtkPoints* linePoints = lines->GetPoints();
    vtkDataArray* lineScalars = lines->GetPointData()->GetScalars();

    // Labels on every N-th line long enough to carry one, at a random vertex;
    // the same lines give the band limits.
    const std::vector<std::vector<vtkIdType>> ids = linePointIds(lines);
    const std::size_t shortest = std::size_t(std::max(minLabelPoints, 1));
    std::vector<std::size_t> counts;
    std::vector<double> middleValues;
    for (const std::vector<vtkIdType>& line : ids) {
        counts.push_back(line.size());
        if (lineScalars && line.size() >= shortest)
            middleValues.push_back(lineScalars->GetTuple1(line[line.size() / 2]));
    }
    auto labelPoints = vtkSmartPointer<vtkPoints>::New();
    auto labelValues = vtkSmartPointer<vtkDoubleArray>::New();
    labelValues->SetName("Isovalues");
    if (linePoints && lineScalars)
        for (std::size_t line : profile::labelledLines(counts, shortest, labelEveryNLines)) {
            const std::size_t size = ids[line].size();
            const std::size_t vertex = std::min(std::size_t(vtkMath::Random(0.0, double(size))), size - 1);
            const vtkIdType id = ids[line][vertex];
            labelPoints->InsertNextPoint(linePoints->GetPoint(id));
            labelValues->InsertNextValue(lineScalars->GetTuple1(id));
        }
    auto labelData = vtkSmartPointer<vtkPolyData>::New();
    labelData->SetPoints(labelPoints);
    labelData->GetPointData()->SetScalars(labelValues);

    auto greyMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    greyMapper->SetInputData(lines);
    greyMapper->ScalarVisibilityOff();
    auto grey = vtkSmartPointer<vtkActor>::New();
    grey->SetMapper(greyMapper);
    grey->GetProperty()->SetColor(contourColor[0], contourColor[1], contourColor[2]);
    grey->GetProperty()->SetLineWidth(1.0f);

    vtkSmartPointer<vtkTextProperty> text = labelText;
    if (!text) {
        text = vtkSmartPointer<vtkTextProperty>::New();
        text->SetColor(contourColor[0], contourColor[1], contourColor[2]);
        text->ShadowOff();
        text->SetFontSize(int(contourLabelFontSize * exportScale));
    }
    auto labelMapper = vtkSmartPointer<vtkLabeledDataMapper>::New();
    labelMapper->SetInputData(labelData);
    labelMapper->SetFieldDataName("Isovalues");
    labelMapper->SetLabelModeToLabelScalars();
    labelMapper->SetLabelFormat(type >= 19 && type <= 23 ? "%3.2f" : "%3.0f");
    labelMapper->SetLabelTextProperty(text);
    auto labels = vtkSmartPointer<vtkActor2D>::New();
    labels->SetMapper(labelMapper);
    target->AddActor2D(labels);

    if (type != 8 && type != 14)
        target->AddActor(grey);
    if (hasBlackLines(type) && lines->GetNumberOfLines() > 0)
        target->AddActor(blackLinesActor(lines));
    if (type == 3)
        addFilledBands(target, middleValues);
}
