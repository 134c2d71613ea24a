#pragma once
// The optional member "traced_rays.bin": the rays of the project's model, so
// that opening the project does not search them again. Binary, little-endian
// whatever the machine and the locale:
//   "MORVRAYS"             8 bytes
//   format version         u32 (2)
//   model print            u64: tracedModelPrint of the grid they were traced through
//   ray count              u64
//   payload size           u64 (bytes)
//   payload                per ray: its node count, then its first node, then for
//                          each following node the zigzag difference from the one
//                          before and the link the search took to it (its place
//                          among the links of the node before), all as LEB128
//                          varints
//   payload check          u64: HashMix of the payload's bytes
// Programs that do not know the member pass it over. Format 1 did not name
// the links; it is passed over as unknown (the rays are traced again).

#include <cstdint>
#include <string>
#include <vector>

struct StoredRays {
    std::uint64_t modelPrint = 0;
    std::vector<std::vector<int>> rays;
    // Per ray, one entry per node after the first (tomography/stored_rays.h).
    std::vector<std::vector<std::uint16_t>> links;
};

// `links` holds one list per ray, each one entry shorter than its ray (an
// empty ray has an empty list).
std::string encodeStoredRays(std::uint64_t modelPrint, const std::vector<std::vector<int>>& rays,
                             const std::vector<std::vector<std::uint16_t>>& links);
// False with the reason when the bytes are not a whole member of this
// format holding `rayCount` rays of at most `maxNodes` nodes each (a
// shortest way visits no node twice); `stored` is then left as it was.
bool decodeStoredRays(const std::string& bytes, std::uint64_t rayCount, std::uint64_t maxNodes, StoredRays& stored,
                      std::string& reason);
