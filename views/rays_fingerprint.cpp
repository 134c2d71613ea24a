#include "views/rays_fingerprint.h"

#include "document/tomodocument.h"
#include "tomography/tomogrid.h"

#include <cstring>
#include <vector>

namespace {

// Four independent lanes: a big survey holds tens of millions of ray nodes,
// and one multiply chain through them all costs several times as long.
struct Mix {
    std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull};
    static std::uint64_t step(std::uint64_t h, std::uint64_t value)
    {
        return (h ^ value) * 0x100000001B3ull + (h >> 29);
    }
    void add(std::uint64_t value) { lane[0] = step(lane[0], value); }
    void addInts(const int* values, std::size_t count)
    {
        std::size_t k = 0;
        for (; k + 4 <= count; k += 4)
            for (int l = 0; l < 4; ++l)
                lane[l] = step(lane[l], std::uint32_t(values[k + std::size_t(l)]));
        for (; k < count; ++k)
            lane[0] = step(lane[0], std::uint32_t(values[k]));
    }
    std::uint64_t value() const
    {
        std::uint64_t h = 0;
        for (std::uint64_t l : lane)
            h = step(h, l);
        return h;
    }
};

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::uint64_t raysFingerprint(const TomoDocument* doc)
{
    if (!doc || !doc->grid)
        return 0;
    const TomoGrid& grid = *doc->grid;
    Mix mix;
    // The grid by identity and shape: a ray names nodes, the grid places them.
    mix.add(std::uint64_t(reinterpret_cast<std::uintptr_t>(&grid)));
    mix.add(grid.nodes.size());
    mix.add(grid.bentLinks);
    mix.add(bitsOf(doc->xOffset));
    if (!grid.nodes.empty()) {
        mix.add(bitsOf(grid.nodes.front().x));
        mix.add(bitsOf(grid.nodes.back().z));
    }
    mix.add(doc->rays.size());
    for (const std::vector<int>& ray : doc->rays) {
        mix.add(ray.size());
        mix.addInts(ray.data(), ray.size());
    }
    const std::uint64_t h = mix.value();
    return h == 0 ? 1 : h;
}
