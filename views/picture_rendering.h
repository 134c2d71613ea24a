#pragma once
// Off-screen VTK pictures in a render window of their own: the on-screen
// view's GL context and objects are never touched.

#include <QImage>

class vtkRenderer;

// The largest width or height of an off-screen picture: what the GL renders
// (frame buffer, texture and viewport limits), at most 16384 pixels. Asked
// once per program run.
int largestOffScreenSide();

// Renders the renderer alone in the pictures' off-screen window at the given
// size, as one frame would, and releases the renderer's GL objects
// afterwards (the window's buffers stay twenty seconds for the next
// picture). The picture is drawn in tiles of at most 1024 pixels a side,
// each a prop at a time, and the event loop turns between the tiles, their
// props and their read-backs, and while the pixels are converted. An RGB32
// picture; a null image when the size is empty or beyond what the GL
// renders, nothing could be read back, or a picture is being drawn already.
QImage renderOffScreen(vtkRenderer* renderer, int width, int height);
