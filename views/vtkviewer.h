#pragma once
// STAND-IN for the tomographic profile view until the inversion views land:
// the Qt-VTK bridge with one renderer and an empty scene, plus the members
// the main window already reads and writes. Replace with the real view.

#include "views/palettes/color_palette.h"
#include "views/vtk_opengl_bridge.h"

#include <string>

class TomoDocument;
class RefractionData;
class vtkRenderer;

class vtkViewer : public VtkOpenGLBridge {
    Q_OBJECT
public:
    explicit vtkViewer(QWidget* parent = nullptr);

    void setTomoDocument(TomoDocument* document) { tomoDoc = document; }
    void setPalette(const ColorPalette& newPalette);
    // Rebuilds the scene for a show type; 6 keeps the current one. The
    // stand-in has no profile to show and only redraws its empty scene.
    void showProfile(int type);

    bool showMarkers = true;
    bool showAxesGridLines = false;
    bool showTitle = true;
    double markerScale = 1.0;
    TomoDocument* tomoDoc = nullptr;
    RefractionData* refractionData = nullptr;  // borrowed from the main window
    bool showRefraction = false;
    bool showScalarBar = true;
    ColorPalette palette;
    int showType = 5;
    std::string tempFolder;  // work folder for pictures
    vtkSmartPointer<vtkRenderer> renderer;
};
