#include "views/watermark_actor.h"

#include "views/qimage_to_vtk.h"

#include <QImage>
#include <vtkActor2D.h>
#include <vtkImageData.h>
#include <vtkImageMapper.h>
#include <vtkRenderer.h>

void addWatermarkActor(vtkSmartPointer<vtkRenderer> renderer, unsigned width, unsigned height)
{
    auto actor = vtkSmartPointer<vtkActor2D>::New();
    QImage picture(":/icons/watermark.png");
    if (!picture.isNull() && width > 0 && height > 0)
        picture = picture.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    else
        picture = QImage();
    if (picture.isNull()) {
        // Nothing to show: one transparent pixel keeps the mapper quiet.
        picture = QImage(1, 1, QImage::Format_RGBA8888);
        picture.fill(Qt::transparent);
    }
    auto mapper = vtkSmartPointer<vtkImageMapper>::New();
    mapper->SetInputData(imageDataFromQImage(picture));
    actor->SetMapper(mapper);
    actor->SetPosition(0, 0);
    actor->Modified();
    renderer->AddActor2D(actor);
    renderer->Modified();
}
