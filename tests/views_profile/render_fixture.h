#pragma once
// Showing a profile view on the X server and reading its picture: where the
// renderer puts a world point, and colour comparisons within a few levels.

#include "views/vtkviewer.h"
#include "common/shown_window.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWindow>
#include <cstdlib>
#include <string>
#include <vtkRenderer.h>

// Shows the view at the size and waits until its window is exposed; false
// when it never was.
[[nodiscard]] inline bool showExposed(vtkViewer& view, int width, int height)
{
    return showOnScreen(view, {width, height});
}

// Where the renderer puts a world point, in image rows counted from the top
// of a picture `height` pixels high.
inline QPoint pixelOf(vtkViewer& view, double x, double y, int height)
{
    view.renderer->SetWorldPoint(x, y, 0.0, 1.0);
    view.renderer->WorldToDisplay();
    const double* display = view.renderer->GetDisplayPoint();
    return QPoint(int(display[0]), height - 1 - int(display[1]));
}

inline bool near(const QColor& colour, int red, int green, int blue, int tolerance = 3)
{
    return std::abs(colour.red() - red) <= tolerance && std::abs(colour.green() - green) <= tolerance &&
           std::abs(colour.blue() - blue) <= tolerance;
}

inline std::string describe(const QColor& colour)
{
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," + std::to_string(colour.blue());
}
