#include "views/watermark_actor.h"

#include "views/qimage_to_vtk.h"
#include "widgets/beside_event_loop.h"

#include <QImage>
#include <vtkActor2D.h>
#include <vtkImageData.h>
#include <vtkImageMapper.h>
#include <vtkRenderer.h>

namespace {

// The watermark stretched over the picture; one transparent pixel when it
// cannot be read or the picture is empty, which keeps the mapper quiet.
QImage watermarkPicture(unsigned width, unsigned height)
{
    QImage picture(":/icons/watermark.png");
    if (!picture.isNull() && width > 0 && height > 0)
        picture = picture.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    else
        picture = QImage();
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_RGBA8888);
        picture.fill(Qt::transparent);
    }
    return picture;
}

} // namespace

void addWatermarkActor(vtkSmartPointer<vtkRenderer> renderer, unsigned width, unsigned height)
{
    // A picture-sized image is tens of megabytes: it is scaled and converted
    // beside the event loop.
    vtkSmartPointer<vtkImageData> image;
    runBesideTheEventLoop([&] { image = imageDataFromQImage(watermarkPicture(width, height)); });
    auto mapper = vtkSmartPointer<vtkImageMapper>::New();
    mapper->SetInputData(image);
    auto actor = vtkSmartPointer<vtkActor2D>::New();
    actor->SetMapper(mapper);
    actor->SetPosition(0, 0);
    actor->Modified();
    renderer->AddActor2D(actor);
    renderer->Modified();
}
