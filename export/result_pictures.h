#pragma once
// The painted pictures of the exports: the travel-time chart and the trace
// picture of one shot, each with the watermark laid over it (or left to a
// writer that lays it over many pictures at once).

#include <QImage>
#include <QSize>

class Logger;
class TomoDocument;

enum class PictureWatermark { Drawn, LeftOut };

// The chart on an RGB image of `size`, laid out for size.width() x
// layoutHeight: picks and computed times, large fonts for the picture set
// and the screenshot (2000 x 1666 laid out for 2000 / 1.2), every text
// `fontScale` times its size.
QImage travelTimeChartPicture(TomoDocument* document, QSize size, double layoutHeight, bool largeFont,
                              bool twoColors, double fontScale = 1.0,
                              PictureWatermark watermark = PictureWatermark::Drawn);
// The picture set's and the screenshot's chart: 2000 x 1666, large fonts.
QImage travelTimeChartPicture(TomoDocument* document, bool twoColors, double fontScale = 1.0);

// The traces and picks of shot `shot` (an index into the shots, whatever its
// trace-set index) on an RGB image of `size`, the plot area being
// size.width() x layoutHeight less the trace view's margins. A null image
// when the shot has no loaded trace set. The picture's width goes to the log.
// The event loop turns while the traces are painted.
QImage tracePicture(TomoDocument* document, int shot, QSize size, double layoutHeight, Logger* logger,
                    PictureWatermark watermark = PictureWatermark::Drawn);
// The picture set's trace picture: 2000 x 1666, laid out for 2000 / 1.2.
QImage tracePicture(TomoDocument* document, int shot, Logger* logger);

// Whether the shot's trace-set index names a loaded trace set.
bool hasTracePicture(const TomoDocument& document, int shot);
