/*
 * Mixes the grid's address, node count and bentLinks, the document's xOffset, the first node's x
 * and the last node's z, then every ray's length and node indices, into one HashMix value.
 */
#include "views/rays_fingerprint.h"

#include "document/tomodocument.h"
#include "platform/hash_mix.h"
#include "tomography/tomogrid.h"

#include <vector>

std::uint64_t raysFingerprint(const TomoDocument* doc)
{
    if (!doc || !doc->grid)
        return 0;
    const TomoGrid& grid = *doc->grid;
    HashMix mix;
    // The grid by identity and shape: a ray names nodes, the grid places them.
    mix.add(std::uint64_t(reinterpret_cast<std::uintptr_t>(&grid)));
    mix.add(grid.nodes.size());
    mix.add(grid.bentLinks);
    mix.add(HashMix::bitsOf(doc->xOffset));
    if (!grid.nodes.empty()) {
        mix.add(HashMix::bitsOf(grid.nodes.front().x));
        mix.add(HashMix::bitsOf(grid.nodes.back().z));
    }
    mix.add(doc->rays.size());
    for (const std::vector<int>& ray : doc->rays) {
        // Each ray's length goes in before its nodes, so the rays {1,2},{3} and {1},{2,3} mix
        // differently.
        mix.add(ray.size());
        mix.addInts(ray.data(), ray.size());
    }
    return mix.value();
}
