#pragma once
// Painting of many small shapes into an image without Qt's fan-out.
//
// Qt's raster engine (Qt 6.4) hands every fill of 96 or more spans to its
// global thread pool and waits for it, unless it already runs in one of the
// pool's threads. A trace layer makes thousands of such fills (every wiggle,
// lobe and centre line), and the hand-offs then cost several times the
// drawing itself.

#include <functional>

class QImage;
class QPainter;

// Runs `draw` on a worker of Qt's global thread pool and waits for it; runs
// it here when this thread is a worker already or no worker is free.
// `draw` may only paint images: widgets belong to the GUI thread. An
// exception thrown by `draw` is thrown again here.
void paintWithoutFanOut(const std::function<void()>& draw);

// Runs job(0) .. job(count - 1) on this thread and on the free workers of
// Qt's global thread pool at once, and returns when all have ended. The
// first exception thrown by a job is thrown again here.
void runOnPoolWorkers(int count, const std::function<void(int)>& job);

// Paints `image` in bands of rows at once, each on a worker of Qt's global
// thread pool (one band, here, when this thread is a worker already):
// `draw(painter, top, bottom)` paints the picture on the painter it is given
// (image coordinates) and may leave out what cannot reach rows top to
// bottom - 1. The rasteriser gives every row the same pixels whichever band
// holds it. `draw` runs on several threads at once: it may only read what
// it shares.
void paintInBands(QImage& image, const std::function<void(QPainter&, int, int)>& draw);
