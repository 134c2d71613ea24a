#include "views/watermark_actor.h"

#include "views/qimage_to_vtk.h"
#include "widgets/beside_event_loop.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <vector>
#include <vtkActor2D.h>
#include <vtkImageData.h>
#include <vtkImageMapper.h>
#include <vtkRenderer.h>

namespace {

// An image mapper makes a texture of its whole image at every frame it
// draws: a picture-sized one holds up the event loop for half a second
// under a software GL, a piece of this size for a fraction of that.
constexpr int kLargestPieceSide = 1024;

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

struct Piece {
    vtkSmartPointer<vtkImageData> image;
    int x = 0;
    int y = 0;  // from the picture's bottom, as VTK counts
};

std::vector<Piece> cutIntoPieces(const QImage& picture)
{
    std::vector<Piece> pieces;
    for (int top = 0; top < picture.height(); top += kLargestPieceSide)
        for (int left = 0; left < picture.width(); left += kLargestPieceSide) {
            const QRect part = QRect(left, top, kLargestPieceSide, kLargestPieceSide) & picture.rect();
            pieces.push_back({imageDataFromQImage(picture.copy(part)), part.left(), picture.height() - 1 - part.bottom()});
        }
    return pieces;
}

} // namespace

void addWatermarkActor(vtkSmartPointer<vtkRenderer> renderer, unsigned width, unsigned height)
{
    // A picture-sized image is tens of megabytes: it is scaled, cut and
    // converted beside the event loop.
    std::vector<Piece> pieces;
    runBesideTheEventLoop([&] { pieces = cutIntoPieces(watermarkPicture(width, height)); });
    for (const Piece& piece : pieces) {
        auto mapper = vtkSmartPointer<vtkImageMapper>::New();
        mapper->SetInputData(piece.image);
        auto actor = vtkSmartPointer<vtkActor2D>::New();
        actor->SetMapper(mapper);
        actor->SetPosition(piece.x, piece.y);
        renderer->AddActor2D(actor);
    }
    renderer->Modified();
}
