#pragma once
// How a large picture is cut into tiles that are rendered one at a time: a
// frame of the whole picture holds up the event loop for seconds under a
// software GL, a tile for a fraction of a second.

#include <QSize>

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
