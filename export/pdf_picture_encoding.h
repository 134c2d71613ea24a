#pragma once
// How a picture is stored in the PDF report. Qt's PDF writer stores an
// image as JPEG (quality 94) unless the painter asks for lossless images,
// then as its raw pixels deflated. Line art (the wiggles of a shot, a chart,
// axes and text) takes less room deflated, and keeps its edges; smooth
// colour fields (a velocity section) take less as JPEG. A big survey's
// report of a hundred trace pictures weighed hundreds of megabytes as JPEG.

class QImage;

// Whether the picture takes fewer bytes deflated than as JPEG, judged on
// bands of rows spread over it, encoded both ways as the writer would.
bool smallerStoredLossless(const QImage& picture);
