/*
 * Copies a QImage's pixels into a new one-slice vtkImageData, converting first to 8-bit RGBA so
 * that every pixel is four bytes.
 */
#include "views/qimage_to_vtk.h"

#include <cstring>
#include <vtkImageData.h>
#include <vtkPointData.h>
#include <vtkUnsignedCharArray.h>

vtkSmartPointer<vtkImageData> imageDataFromQImage(const QImage& image)
{
    auto data = vtkSmartPointer<vtkImageData>::New();
    if (image.isNull()) {
        data->SetDimensions(0, 0, 1);
        return data;
    }
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int width = rgba.width();
    const int height = rgba.height();
    data->SetDimensions(width, height, 1);
    data->AllocateScalars(VTK_UNSIGNED_CHAR, 4);
    auto* out = static_cast<unsigned char*>(data->GetScalarPointer());
    for (int y = 0; y < height; ++y)
        std::memcpy(out + size_t(y) * width * 4, rgba.constScanLine(height - 1 - y), size_t(width) * 4);
    data->GetPointData()->GetScalars()->SetName("QImage");
    return data;
}
