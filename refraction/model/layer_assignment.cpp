#include "refraction/model/refractiondata.h"

#include "document/tomodocument.h"
#include "refraction/model/shot_picks.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the neighbour's code may stand beside a range of `code`: farther
// from the shot a code may not be lower, nearer it may not be higher. Only
// receivers strictly on the same side of the shot are compared.
bool neighbourAllows(double shotX, double rangeX, double neighbourX, int neighbourCode, int code)
{
    const bool sameSide = (rangeX > shotX && neighbourX > shotX) || (rangeX < shotX && neighbourX < shotX);
    if (!sameSide || neighbourCode <= 0)
        return true;
    const double range = std::abs(rangeX - shotX), neighbour = std::abs(neighbourX - shotX);
    if (neighbour > range)
        return neighbourCode >= code;
    if (neighbour < range)
        return neighbourCode <= code;
    return true;
}

} // namespace

bool RefractionData::checkLayerAssignment(int first, int last, int code, int shot) const
{
    if (code == 0)
        return true;
    if (!document || shot < 0 || size_t(shot) >= document->ttArray.size() || size_t(shot) >= ttLayer.size())
        return false;
    const TravelTimeRecord& record = document->ttArray[size_t(shot)];
    const GeophoneString* spread = spreadOfShot(*document, record);
    const std::vector<int>& codes = ttLayer[size_t(shot)].layer;
    const int lo = std::min(first, last), hi = std::max(first, last);
    if (!spread || lo < 0 || size_t(hi) >= codes.size() || codes.size() > spread->size())
        return false;
    const double xs = record.shotPos2d.x;
    auto x = [&](int k) { return (*spread)[size_t(k)].x; };
    if (lo > 0 && !neighbourAllows(xs, x(lo), x(lo - 1), codes[size_t(lo - 1)], code))
        return false;
    if (size_t(hi + 1) < codes.size() && !neighbourAllows(xs, x(hi), x(hi + 1), codes[size_t(hi + 1)], code))
        return false;
    return true;
}
