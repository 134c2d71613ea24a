#pragma once
// Conversion of a QImage into VTK image data (our own, instead of VTK's Qt module).

#include <QImage>
#include <vtkSmartPointer.h>

class vtkImageData;

// Four unsigned-char components (RGBA, not premultiplied), one point per
// pixel, rows bottom up as VTK counts them. A null image gives empty data.
vtkSmartPointer<vtkImageData> imageDataFromQImage(const QImage& image);
