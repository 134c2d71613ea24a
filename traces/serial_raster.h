#pragma once
// Painting of many small shapes into an image without Qt's fan-out.
//
// Qt's raster engine (Qt 6.4) hands every fill of 96 or more spans to its
// global thread pool and waits for it, unless it already runs in one of the
// pool's threads. A trace layer makes thousands of such fills (every wiggle,
// lobe and centre line), and the hand-offs then cost several times the
// drawing itself.

#include <functional>

// Runs `draw` on a worker of Qt's global thread pool and waits for it; runs
// it here when this thread is a worker already or no worker is free.
// `draw` may only paint images: widgets belong to the GUI thread. An
// exception thrown by `draw` is thrown again here.
void paintWithoutFanOut(const std::function<void()>& draw);
