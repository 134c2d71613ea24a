#pragma once
// The profile view's section on a frame it drew, compared pixel by pixel
// with the same section drawn with the rays over it.

#include "views/vtkviewer.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>

// The frame the profile view shows, once it has drawn it.
inline QImage profileFrame(vtkViewer& view)
{
    view.renderSceneAndWait();
    return view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// The frame the view last handed to the window, read back as it stands:
// not drawn again (grabFramebuffer draws the whole scene anew), so a scene
// shown a prop a frame is read as its frames left it.
inline QImage shownFrame(vtkViewer& view) { return view.shownFrame().convertToFormat(QImage::Format_RGB32); }

// The whole scene drawn in one frame, read as shownFrame reads it.
inline QImage wholeScene(vtkViewer& view)
{
    view.renderSceneAndWait();
    return shownFrame(view);
}

// The view's part of the screen, as the X server shows it.
inline QImage screenFrame(QWidget& view)
{
    const QPoint at = view.mapToGlobal(QPoint(0, 0));
    return view.screen()->grabWindow(0, at.x(), at.y(), view.width(), view.height()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The section's rectangle on a frame of the view, a pixel inside its edges.
inline QRect sectionOnFrame(vtkViewer& view, const QImage& frame)
{
    double bounds[6];
    view.grid->GetBounds(bounds);
    double corner[2][3];
    for (int k = 0; k < 2; ++k) {
        view.renderer->SetWorldPoint(bounds[k], bounds[2 + k], 0.0, 1.0);
        view.renderer->WorldToDisplay();
        view.renderer->GetDisplayPoint(corner[k]);
    }
    const int h = frame.height();
    const QRect section(QPoint(int(corner[0][0]) + 2, h - int(corner[1][1]) + 2),
                        QPoint(int(corner[1][0]) - 2, h - int(corner[0][1]) - 2));
    return section.intersected(frame.rect());
}

// The section's pixels on a frame with the rays: those in the rays' colour,
// and of the others how many differ from the frame without the rays.
struct RaysOverSection {
    long rays = 0;
    long compared = 0;
    long changed = 0;
};

inline RaysOverSection compareUnderRays(const QRect& section, const QImage& without, const QImage& with)
{
    const QRgb rayColour = qRgb(100, 100, 104);
    RaysOverSection pixels;
    for (int y = section.top(); y <= section.bottom(); ++y)
        for (int x = section.left(); x <= section.right(); ++x) {
            if (with.pixel(x, y) == rayColour) {
                ++pixels.rays;
                continue;
            }
            ++pixels.compared;
            pixels.changed += with.pixel(x, y) != without.pixel(x, y);
        }
    return pixels;
}
