#include "views/picture_tiles.h"

#include <algorithm>

namespace {

// The fewest parts of at most `largest` pixels that divide `side` evenly;
// 1 when none does before the parts would be narrower than a tenth of it.
int evenParts(int side, int largest)
{
    if (largest <= 0 || side <= largest)
        return 1;
    const int fewest = (side + largest - 1) / largest;
    for (int parts = fewest; parts <= fewest * 10 && parts <= side; ++parts)
        if (side % parts == 0)
            return parts;
    return 1;
}

}  // namespace

TilePlan tilePlan(const QSize& picture, int largestSide)
{
    TilePlan plan;
    if (picture.isEmpty())
        return plan;
    plan.columns = evenParts(picture.width(), largestSide);
    plan.rows = evenParts(picture.height(), largestSide);
    plan.tile = QSize(picture.width() / plan.columns, picture.height() / plan.rows);
    return plan;
}
