#pragma once
// How a large picture is cut into tiles that are rendered one at a time: a
// frame of the whole picture holds up the event loop for seconds under a
// software GL (its buffers alone are cleared for hundreds of milliseconds),
// a tile for a fraction of a second.

#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>

class vtkRenderWindow;

// `columns` x `rows` tiles of `tile` pixels each make up the picture exactly.
struct TilePlan {
    int columns = 1;
    int rows = 1;
    QSize tile;
    int count() const { return columns * rows; }
};

// The fewest tiles no larger than `largestSide` a side that share out the
// picture evenly. A side that no such count divides evenly stays whole (a
// picture of the view's size times a whole scale always divides).
TilePlan tilePlan(const QSize& picture, int largestSide);

// VTK's off-screen windows make their own context current behind Qt's
// back: Qt must not go on believing that one of its contexts still is.
void releaseQtContext();

// Told before each tile how many tiles are done of how many, and once more
// when all are; false stops the picture.
using TileStep = std::function<bool(int done, int total)>;

// Draws one tile's frame in the window: `tile` is the part of the picture
// the tile shows, in pixels counted from the picture's bottom left.
using TileDrawing = std::function<void(const QRect& tile)>;

// Renders the window's renderers into a picture of `size`, a tile of at most
// `largestTile` pixels a side at a time (one frame when it is 0 or less), as
// if the picture were one frame: each renderer's camera is aimed at the tile
// and given back as it was. Each tile is one frame of the window, or what
// `drawTile` draws when given. The window is left the size of a tile. A null
// picture when nothing could be read back or `betweenTiles` stopped it.
QImage renderInTiles(vtkRenderWindow* window, const QSize& size, int largestTile, const TileStep& betweenTiles,
                     const TileDrawing& drawTile = nullptr);
