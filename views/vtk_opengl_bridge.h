#pragma once
// A QOpenGLWidget that hosts a VTK scene: it drives a
// vtkGenericOpenGLRenderWindow inside Qt's own GL context and forwards the
// widget's mouse, wheel and key events to the VTK interactor. VTK's own Qt
// module is not used (it is built for another Qt major version).
//
// Use: add renderers to renderWindow(), change the scene, call renderScene();
// pictures for exports come from renderToImage(), which works before the
// widget has ever been shown. Set defaultFormat() as the application's
// default surface format before the QApplication is created.

#include "views/picture_tiles.h"

#include <QImage>
#include <QOpenGLWidget>
#include <vtkSmartPointer.h>

class vtkGenericOpenGLRenderWindow;
class vtkGenericRenderWindowInteractor;
class vtkRenderer;
class vtkCallbackCommand;
class vtkObject;
class vtkProp;

class VtkOpenGLBridge : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit VtkOpenGLBridge(QWidget* parent = nullptr);
    ~VtkOpenGLBridge() override;

    vtkGenericOpenGLRenderWindow* renderWindow() const;
    vtkGenericRenderWindowInteractor* interactor() const;

    // The surface format VTK needs; set it as the application default
    // before the QApplication exists.
    static QSurfaceFormat defaultFormat();

    // Asks for a repaint; harmless before the widget has been shown.
    void renderScene();
    // Draws the scene now: the event loop turns, user input held back, until
    // the frame is on screen (at most `longestWaitMs`). Nothing is waited for
    // while the widget is hidden.
    void renderSceneAndWait(int longestWaitMs = 1000);
    // Draws `added`, a visible prop of `renderer`, over the frame on show,
    // the renderer's other props left as drawn there, and waits as
    // renderSceneAndWait: a scene shown a prop a frame then costs a prop a
    // frame, not the whole scene so far. The frame on show must be the scene
    // without `added`, drawn last with its props in their drawing order; the
    // whole scene is drawn instead when it may not be (the view resized or
    // cleared, a picture taken, or another frame asked for meanwhile).
    void addToFrameAndWait(vtkRenderer* renderer, vtkProp* added, int longestWaitMs = 1000);
    // The next frame only clears the view, VTK left out: a view shown for
    // the first time then sets up Qt's side of its frame in a frame of its
    // own, and VTK's buffers in the next.
    void clearNextFrameOnly() { clearOnly = true; }

    // Whether the GL context exists and VTK may draw into it.
    bool readyForRendering() const;

    // Told before each tile of a picture how many tiles are done of how
    // many, and once more when all are; false stops the picture.
    using TileStep = ::TileStep;

    // Renders the window's renderers into an off-screen window of the given
    // size and returns the picture; the on-screen view is redrawn afterwards.
    // With `largestTile` above 0 the picture is rendered in tiles of at most
    // that side (see tilePlan), `betweenTiles` hearing of each; meanwhile the
    // on-screen view shows the frame set by setFrameWhileElsewhere. A null
    // image when the size is empty, nothing could be rendered or
    // `betweenTiles` stopped it.
    QImage renderToImage(int width, int height, const TileStep& betweenTiles = {}, int largestTile = 0);
    // What the view shows while a picture's tiles let the event loop turn
    // (its renderers are then elsewhere); a null image shows nothing.
    void setFrameWhileElsewhere(QImage frame) { frameWhileElsewhere = std::move(frame); }
    // The frame the view last showed, read back as it stands: not drawn
    // again as grabFramebuffer does, which on a big section took the window's
    // thread a tenth of a second; drawn anew only where no frame is kept.
    QImage shownFrame();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    static void onWindowEvent(vtkObject* caller, unsigned long eventId, void* clientData, void* callData);
    void releaseGraphics();
    void waitForFrame(int longestWaitMs);
    void drawFrame();
    void forwardMouse(QMouseEvent* event, unsigned long vtkEvent, int repeat = 0);
    void forwardKey(QKeyEvent* event, unsigned long vtkEvent);

    vtkSmartPointer<vtkGenericOpenGLRenderWindow> window;
    vtkSmartPointer<vtkGenericRenderWindowInteractor> vtkInteractor;
    vtkSmartPointer<vtkCallbackCommand> windowObserver;
    bool inPaint = false;
    bool renderingElsewhere = false;  // the renderers are in a picture's window
    QImage frameWhileElsewhere;       // the frame shown meanwhile
    bool clearOnly = false;
    // VTK's own frame buffer holds the frame last drawn into it: nothing
    // resized, cleared or borrowed it since.
    bool frameKept = false;
    // The prop the next frame adds to the last one; frames asked for
    // otherwise meanwhile make it draw the whole scene.
    struct Addition {
        vtkRenderer* renderer = nullptr;
        vtkProp* prop = nullptr;
        bool wholeScene = false;
    } addition;
};
