/*
 * Keeps named lines in a map and draws a chosen subset with VTK. addLine stores points keyed by x.
 * showLines builds one two-column table per line, puts them in a new chart on a new context actor,
 * replaces everything the renderer held, renders, and records the names as shown. hideLine redraws
 * the shown lines minus one. Errors go to standard error and come back as result codes.
 */
#include "views/chart2dviewer.h"

#include <iostream>
#include <vtkAxis.h>
#include <vtkChartXY.h>
#include <vtkContextActor.h>
#include <vtkContextScene.h>
#include <vtkFloatArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>
#include <vtkPlot.h>
#include <vtkRenderer.h>
#include <vtkTable.h>

Chart2DViewer::Chart2DViewer(QWidget* parent)
    : VtkOpenGLBridge(parent)
{
    renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(0.9, 0.9, 0.9);
    renderWindow()->AddRenderer(renderer);
}

int Chart2DViewer::addLine(const std::string& name, const std::vector<double>& x, const std::vector<double>& y,
                           const QColor& color)
{
    // A taken name is refused, not replaced: the stored line stays as it was.
    if (lines.count(name)) {
        std::cerr << "Line " << name << " already exists " << std::endl;
        return LineExists;
    }
    if (x.size() != y.size()) {
        std::cerr << "Cannot create line " << name << " because x and y vectors have different size. " << std::endl;
        return SizeMismatch;
    }
    ChartLine line;
    // Keying by x sorts the points on entry: x {3, 1, 2} with y {30, 10, 20} is drawn as (1,10),
    // (2,20), (3,30).
    for (size_t i = 0; i < x.size(); ++i)
        line.points.emplace(x[i], y[i]);
    line.color = color;
    lines[name] = std::move(line);
    return Done;
}

int Chart2DViewer::hideLine(const std::string& name)
{
    if (!lines.count(name)) {
        std::cerr << "Line " << name << " does not exist " << std::endl;
        return NoSuchLine;
    }
    std::vector<std::string> remaining;
    for (const std::string& shown : shownLines)
        if (shown != name)
            remaining.push_back(shown);
    // The chart is rebuilt only when the name was among the shown lines; a stored but hidden line
    // returns Done without a render.
    if (remaining.size() != shownLines.size())
        showLines(remaining);
    return Done;
}

void Chart2DViewer::showLines(const std::vector<std::string>& names)
{
    struct Shown {
        vtkSmartPointer<vtkTable> table;
        const ChartLine* line;
    };
    std::vector<Shown> tables;
    for (const std::string& name : names) {
        const auto found = lines.find(name);
        if (found == lines.end()) {
            // Unknown names are skipped, the others are still drawn, and shownLines still records
            // the full list as given.
            std::cerr << "[WARNING] Line " << name << " cannot be shown (it does not exist)." << std::endl;
            continue;
        }
        std::cout << "Showing line " << name << std::endl;
        const ChartLine& line = found->second;
        vtkNew<vtkFloatArray> xColumn;
        xColumn->SetName(xTitle.c_str());
        vtkNew<vtkFloatArray> yColumn;
        yColumn->SetName(name.c_str());
        auto table = vtkSmartPointer<vtkTable>::New();
        table->AddColumn(xColumn);
        table->AddColumn(yColumn);
        table->SetNumberOfRows(vtkIdType(line.points.size()));
        vtkIdType row = 0;
        for (const auto& [x, y] : line.points) {
            table->SetValue(row, 0, x);
            table->SetValue(row, 1, y);
            ++row;
        }
        tables.push_back({table, &line});
    }

    // The renderer drops the previous actor at RemoveAllViewProps below, so no earlier plot
    // survives a call.
    vtkNew<vtkChartXY> chart;
    vtkNew<vtkContextActor> actor;
    actor->GetScene()->AddItem(chart);
    for (const Shown& shown : tables) {
        vtkPlot* plot = chart->AddPlot(vtkChart::LINE);
        plot->SetInputData(shown.table, 0, 1);
        const QColor& c = shown.line->color;
        // Alpha is fixed at 255; the colour's own alpha is not used.
        plot->SetColor(c.red(), c.green(), c.blue(), 255);
        plot->SetWidth(float(shown.line->width));
    }
    chart->GetAxis(vtkAxis::BOTTOM)->SetTitle(xTitle);
    chart->GetAxis(vtkAxis::LEFT)->SetTitle(yTitle);
    chart->SetShowLegend(showLegend);

    renderer->RemoveAllViewProps();
    renderer->AddActor(actor);
    renderScene();
    shownLines = names;
}

void Chart2DViewer::showAllLines()
{
    std::vector<std::string> names;
    for (const auto& entry : lines)
        names.push_back(entry.first);
    // std::map iterates in key order, so the lines are passed sorted by name.
    showLines(names);
}
