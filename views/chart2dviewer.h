#pragma once
// A small VTK line chart of named lines (the spectra of the filtering
// dialog). Lines are stored first and shown by name; a shown line is drawn in
// increasing x.

#include "views/vtk_opengl_bridge.h"

#include <QColor>
#include <map>
#include <string>
#include <vector>

class vtkRenderer;

struct ChartLine {
    std::multimap<double, double> points;  // x -> y; equal x values all stay
    QColor color = Qt::black;
    double width = 1.0;
};

class Chart2DViewer : public VtkOpenGLBridge {
public:
    explicit Chart2DViewer(QWidget* parent = nullptr);

    // Result codes of addLine and hideLine.
    enum : int { LineExists = 0, NoSuchLine = 1, SizeMismatch = 2, Done = 3 };

    // Stores a line (not shown): LineExists when the name is taken,
    // SizeMismatch when x and y differ in length, else Done.
    int addLine(const std::string& name, const std::vector<double>& x, const std::vector<double>& y,
                const QColor& color);
    // Takes the line off the chart (it stays stored): NoSuchLine or Done.
    int hideLine(const std::string& name);
    // Rebuilds the chart from the named lines, in this order.
    void showLines(const std::vector<std::string>& names);
    void showAllLines();

    std::string yTitle = "Y";
    std::string xTitle = "X";  // also the name of each table's first column
    bool showLegend = true;
    std::map<std::string, ChartLine> lines;
    std::vector<std::string> shownLines;
    vtkSmartPointer<vtkRenderer> renderer;
};
