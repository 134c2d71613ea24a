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

// The picture turned a quarter clockwise. Deflate finds repeats along rows
// only: a picture of vertical lines (a shot's traces) takes some 40 % fewer
// bytes turned, and the writer turns it back as it draws it.
QImage turnedClockwise(const QImage& picture);

// Whether `candidate` takes a tenth fewer bytes deflated than `picture` or
// better, judged on bands of rows spread over each.
bool deflatesSmaller(const QImage& candidate, const QImage& picture);
