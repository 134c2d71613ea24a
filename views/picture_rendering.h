#pragma once
// Off-screen VTK pictures in a render window of their own: the on-screen
// view's GL context and objects are never touched.

#include <QImage>

class vtkImageData;
class vtkRenderer;

// The image data as an RGB32 picture (VTK's rows run bottom up); a null
// image for empty image data.
QImage imageDataToQImage(vtkImageData* imageData);

// The largest width or height of an off-screen picture: what the GL renders
// (frame buffer, texture and viewport limits), at most 16384 pixels. Asked
// once per program run.
int largestOffScreenSide();

// Renders the renderer alone in the pictures' off-screen window at the given
// size and releases the renderer's GL objects afterwards (the window's
// buffers stay twenty seconds for the next picture); the frame is drawn a
// prop at a time, and the event loop turns before the frame, between its
// props, before the read-back and while the pixels are converted. A null
// image when the size is
// empty or beyond what the GL renders, nothing could be read back, or a
// picture is being drawn already.
QImage renderOffScreen(vtkRenderer* renderer, int width, int height);
