#pragma once
// A progress window shown before long work on the GUI thread: it must be on
// screen and painted before the work holds up the event loop, or the user
// looks at an empty frame until the first step is over.

class QWidget;

// Shows `widget`, waits until the window system has put its window on screen
// (at most `limitMs`), and paints it at once.
void showPainted(QWidget& widget, int limitMs = 3000);
