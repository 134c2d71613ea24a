#include "views/vtk_opengl_bridge.h"

#include "views/visible_props.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>
#include <qopengl.h>
#include <QWheelEvent>
#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkGenericRenderWindowInteractor.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkNew.h>
#include <vtkOpenGLState.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkUnsignedCharArray.h>
#include <algorithm>
#include <vector>
#include <vtkProp.h>

VtkOpenGLBridge::VtkOpenGLBridge(QWidget* parent)
    : QOpenGLWidget(parent)
{
    window = vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
    // Qt owns the context; VTK draws into its own frame buffers and copies
    // the finished frame into the one Qt has bound while paintGL runs.
    window->SetOwnContext(false);
    window->SetFrameBlitModeToBlitToCurrent();
    window->SetMultiSamples(0);
    window->SetReadyForRendering(false);

    windowObserver = vtkSmartPointer<vtkCallbackCommand>::New();
    windowObserver->SetClientData(this);
    windowObserver->SetCallback(&VtkOpenGLBridge::onWindowEvent);
    window->AddObserver(vtkCommand::WindowMakeCurrentEvent, windowObserver);
    window->AddObserver(vtkCommand::WindowIsCurrentEvent, windowObserver);
    window->AddObserver(vtkCommand::WindowFrameEvent, windowObserver);

    vtkInteractor = vtkSmartPointer<vtkGenericRenderWindowInteractor>::New();
    vtkNew<vtkInteractorStyleTrackballCamera> style;
    vtkInteractor->SetInteractorStyle(style);
    vtkInteractor->SetRenderWindow(window);
    // The interactor asks for frames through Qt's paint cycle, never directly.
    vtkInteractor->EnableRenderOff();
    vtkInteractor->AddObserver(vtkCommand::RenderEvent, windowObserver);

    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
}

VtkOpenGLBridge::~VtkOpenGLBridge()
{
    releaseGraphics();
    if (context())
        disconnect(context(), nullptr, this, nullptr);
    window->RemoveObserver(windowObserver);
    vtkInteractor->RemoveObserver(windowObserver);
}

vtkGenericOpenGLRenderWindow* VtkOpenGLBridge::renderWindow() const
{
    return window;
}

vtkGenericRenderWindowInteractor* VtkOpenGLBridge::interactor() const
{
    return vtkInteractor;
}

QSurfaceFormat VtkOpenGLBridge::defaultFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 2);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setAlphaBufferSize(8);
    format.setStencilBufferSize(0);
    format.setStereo(false);
    format.setSamples(0);
    return format;
}

void VtkOpenGLBridge::onWindowEvent(vtkObject*, unsigned long eventId, void* clientData, void* callData)
{
    auto* self = static_cast<VtkOpenGLBridge*>(clientData);
    switch (eventId) {
    case vtkCommand::WindowMakeCurrentEvent:
        // VTK asks for this in the middle of a frame too; making the widget
        // current again would rebind Qt's frame buffer behind VTK's state cache.
        if (self->context() && QOpenGLContext::currentContext() != self->context())
            self->makeCurrent();
        break;
    case vtkCommand::WindowIsCurrentEvent: {
        bool* current = static_cast<bool*>(callData);
        *current = self->context() && QOpenGLContext::currentContext() == self->context();
        break;
    }
    case vtkCommand::WindowFrameEvent:
    case vtkCommand::RenderEvent:
        if (!self->inPaint) {
            self->addition = {nullptr, nullptr, true};
            self->update();
        }
        break;
    default:
        break;
    }
}

bool VtkOpenGLBridge::readyForRendering() const
{
    return context() != nullptr && window->GetReadyForRendering();
}

void VtkOpenGLBridge::renderScene()
{
    addition = {nullptr, nullptr, true};
    update();
}

void VtkOpenGLBridge::addToFrameAndWait(vtkRenderer* renderer, vtkProp* added, int longestWaitMs)
{
    // Two additions before a frame (a hidden view paints none): that frame
    // draws the whole scene.
    addition = addition.prop || addition.wholeScene ? Addition{nullptr, nullptr, true} : Addition{renderer, added};
    waitForFrame(longestWaitMs);
}

void VtkOpenGLBridge::renderSceneAndWait(int longestWaitMs)
{
    addition = {nullptr, nullptr, true};
    waitForFrame(longestWaitMs);
}

void VtkOpenGLBridge::waitForFrame(int longestWaitMs)
{
    update();
    if (!isVisible())
        return;
    QEventLoop loop;
    // Once the frame is shown, the timers that came due meanwhile run before
    // the loop ends: the next frame would otherwise come first.
    QTimer shown;
    shown.setSingleShot(true);
    connect(&shown, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &QOpenGLWidget::frameSwapped, &loop, [&shown] { shown.start(1); });
    QTimer::singleShot(longestWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void VtkOpenGLBridge::initializeGL()
{
    // VTK's graphics resources must go before Qt destroys this context
    // (it does so when the widget moves to another top-level window).
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &VtkOpenGLBridge::releaseGraphics,
            Qt::UniqueConnection);
    frameKept = false;
    window->SetReadyForRendering(true);
    window->SetIsCurrent(true);
    window->SetMapped(1);
    window->OpenGLInitContext();
    const qreal ratio = devicePixelRatioF();
    window->SetSize(int(width() * ratio), int(height() * ratio));
    // Only now: initialising the interactor starts the window, which creates
    // VTK's frame buffers in whatever context is current.
    if (!vtkInteractor->GetInitialized())
        vtkInteractor->Initialize();
}

void VtkOpenGLBridge::resizeGL(int w, int h)
{
    frameKept = false;
    const qreal ratio = devicePixelRatioF();
    window->SetSize(int(w * ratio), int(h * ratio));
    vtkInteractor->UpdateSize(int(w * ratio), int(h * ratio));
}

void VtkOpenGLBridge::paintGL()
{
    if (!window->GetReadyForRendering())
        return;
    if (renderingElsewhere) {
        // The renderers are in a picture's window: the stand-in frame is
        // drawn instead (Qt gives a paint a cleared frame buffer, black on
        // screen, and a new one after a resize).
        if (!frameWhileElsewhere.isNull()) {
            QPainter painter(this);
            // The pixels as VTK left them, its transparent background too.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(rect(), frameWhileElsewhere);
        }
        return;
    }
    if (clearOnly) {
        clearOnly = false;
        const QColor background = palette().color(QPalette::Window);
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(background.redF(), background.greenF(), background.blueF(), 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frameKept = false;
        update();
        return;
    }
    inPaint = true;
    window->SetIsCurrent(true);
    // Qt composes the window in this same context and changes GL state behind
    // VTK's record of it; the depth test is left at GL_LESS, under which rays,
    // isolines and refractors drawn on the section's plane vanished behind it.
    // Read the real state, draw with the depth test VTK's own windows use, and
    // give Qt its state back.
    vtkOpenGLState* state = window->GetState();
    state->Reset();
    state->Push();
    state->vtkglDepthFunc(GL_LEQUAL);
    drawFrame();
    state->Pop();
    inPaint = false;
}

// The whole scene, or only the prop added to it over the frame in VTK's
// buffer: its colour and depth as the whole scene's frame left them, as
// pictures are drawn a prop at a time.
void VtkOpenGLBridge::drawFrame()
{
    const Addition adding = addition;
    addition = {};
    const bool over = frameKept && adding.prop && window->GetRenderers()->GetNumberOfItems() == 1 &&
                      window->GetRenderers()->IsItemPresent(adding.renderer) && adding.prop->GetVisibility();
    frameKept = true;
    if (!over) {
        window->Render();
        return;
    }
    std::vector<vtkProp*> shown = hideVisibleProps(adding.renderer);
    adding.prop->VisibilityOn();
    const int erase = adding.renderer->GetErase();
    adding.renderer->EraseOff();
    window->Render();
    adding.renderer->SetErase(erase);
    for (vtkProp* prop : shown)
        prop->VisibilityOn();
}

void VtkOpenGLBridge::releaseGraphics()
{
    frameKept = false;
    if (!window->GetReadyForRendering() || !context())
        return;
    makeCurrent();
    window->Finalize();
    window->SetReadyForRendering(false);
    doneCurrent();
}

QImage VtkOpenGLBridge::shownFrame()
{
    if (!frameKept || !readyForRendering())
        return grabFramebuffer();
    const qreal ratio = devicePixelRatioF();
    QImage frame(int(width() * ratio), int(height() * ratio), QImage::Format_RGBA8888_Premultiplied);
    makeCurrent();
    QOpenGLFunctions* gl = context()->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, frame.width(), frame.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    doneCurrent();
    // GL's rows count from the bottom.
    return frame.mirrored();
}

QImage VtkOpenGLBridge::renderToImage(int width, int height, const TileStep& betweenTiles, int largestTile)
{
    if (width <= 0 || height <= 0)
        return QImage();
    std::vector<vtkSmartPointer<vtkRenderer>> renderers;
    vtkRendererCollection* collection = window->GetRenderers();
    collection->InitTraversal();
    while (vtkRenderer* renderer = collection->GetNextItem())
        renderers.emplace_back(renderer);

    // Each renderer's GL objects belong to one context: free them here
    // (with Qt's context current) before the off-screen window uses them.
    const bool onScreen = readyForRendering();
    if (onScreen)
        makeCurrent();
    for (auto& renderer : renderers)
        window->RemoveRenderer(renderer);
    if (onScreen)
        doneCurrent();
    // A frame asked for while the tiles let the event loop turn would find
    // no renderer: the view shows the stand-in frame, if it was given one.
    const QScopedValueRollback<bool> elsewhere(renderingElsewhere, true);
    frameKept = false;

    vtkNew<vtkRenderWindow> offScreen;
    offScreen->SetOffScreenRendering(1);
    offScreen->SetMultiSamples(0);
    for (auto& renderer : renderers)
        offScreen->AddRenderer(renderer);
    const QImage image = renderInTiles(offScreen, QSize(width, height), largestTile, betweenTiles);

    offScreen->MakeCurrent();
    for (auto& renderer : renderers)
        offScreen->RemoveRenderer(renderer);
    offScreen->Finalize();
    for (auto& renderer : renderers)
        window->AddRenderer(renderer);
    update();
    return image;
}

bool VtkOpenGLBridge::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        vtkInteractor->InvokeEvent(vtkCommand::EnterEvent);
        break;
    case QEvent::Leave:
        vtkInteractor->InvokeEvent(vtkCommand::LeaveEvent);
        break;
    default:
        break;
    }
    return QOpenGLWidget::event(event);
}

void VtkOpenGLBridge::forwardMouse(QMouseEvent* event, unsigned long vtkEvent, int repeat)
{
    const qreal ratio = devicePixelRatioF();
    const QPointF pos = event->position();
    const int x = int(pos.x() * ratio);
    const int y = int((height() - pos.y() - 1) * ratio);  // VTK counts rows from the bottom
    vtkInteractor->SetEventInformation(x, y, (event->modifiers() & Qt::ControlModifier) ? 1 : 0,
                                       (event->modifiers() & Qt::ShiftModifier) ? 1 : 0, 0, repeat);
    vtkInteractor->SetAltKey((event->modifiers() & Qt::AltModifier) ? 1 : 0);
    vtkInteractor->InvokeEvent(vtkEvent, event);
}

void VtkOpenGLBridge::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        forwardMouse(event, vtkCommand::LeftButtonPressEvent);
        break;
    case Qt::MiddleButton:
        forwardMouse(event, vtkCommand::MiddleButtonPressEvent);
        break;
    case Qt::RightButton:
        forwardMouse(event, vtkCommand::RightButtonPressEvent);
        break;
    default:
        break;
    }
}

void VtkOpenGLBridge::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        forwardMouse(event, vtkCommand::LeftButtonPressEvent, 1);
}

void VtkOpenGLBridge::mouseReleaseEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        forwardMouse(event, vtkCommand::LeftButtonReleaseEvent);
        break;
    case Qt::MiddleButton:
        forwardMouse(event, vtkCommand::MiddleButtonReleaseEvent);
        break;
    case Qt::RightButton:
        forwardMouse(event, vtkCommand::RightButtonReleaseEvent);
        break;
    default:
        break;
    }
}

void VtkOpenGLBridge::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouse(event, vtkCommand::MouseMoveEvent);
}

void VtkOpenGLBridge::wheelEvent(QWheelEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    const QPointF pos = event->position();
    vtkInteractor->SetEventInformation(int(pos.x() * ratio), int((height() - pos.y() - 1) * ratio),
                                       (event->modifiers() & Qt::ControlModifier) ? 1 : 0,
                                       (event->modifiers() & Qt::ShiftModifier) ? 1 : 0);
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta > 0)
        vtkInteractor->InvokeEvent(vtkCommand::MouseWheelForwardEvent, event);
    else if (delta < 0)
        vtkInteractor->InvokeEvent(vtkCommand::MouseWheelBackwardEvent, event);
    event->accept();
}

void VtkOpenGLBridge::forwardKey(QKeyEvent* event, unsigned long vtkEvent)
{
    const QString text = event->text();
    const char ascii = text.isEmpty() ? 0 : text.at(0).toLatin1();
    const QByteArray keySym = QKeySequence(event->key()).toString().toLatin1();
    vtkInteractor->SetKeyEventInformation((event->modifiers() & Qt::ControlModifier) ? 1 : 0,
                                          (event->modifiers() & Qt::ShiftModifier) ? 1 : 0, ascii,
                                          event->count(), keySym.constData());
    vtkInteractor->SetAltKey((event->modifiers() & Qt::AltModifier) ? 1 : 0);
    vtkInteractor->InvokeEvent(vtkEvent, event);
    if (vtkEvent == vtkCommand::KeyPressEvent && ascii != 0)
        vtkInteractor->InvokeEvent(vtkCommand::CharEvent, event);
}

void VtkOpenGLBridge::keyPressEvent(QKeyEvent* event)
{
    forwardKey(event, vtkCommand::KeyPressEvent);
}

void VtkOpenGLBridge::keyReleaseEvent(QKeyEvent* event)
{
    forwardKey(event, vtkCommand::KeyReleaseEvent);
}
