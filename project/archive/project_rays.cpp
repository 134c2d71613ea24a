#include "project_rays.h"

#include "document/tomodocument.h"
#include "rays_member.h"
#include "tomography/stored_rays.h"
#include "tomography/tomogrid.h"

namespace {

// As many rays as a trace gives: one per receiver of each shot with a spread.
std::size_t receiversTraced(const TomoDocument& document)
{
    std::size_t count = 0;
    for (const TravelTimeRecord& shot : document.ttArray)
        if (shot.indexStesa >= 0 && std::size_t(shot.indexStesa) < document.goephonesStringSet.size())
            count += document.goephonesStringSet[std::size_t(shot.indexStesa)].size();
    return count;
}

}  // namespace

std::string raysMemberOf(const TomoDocument& document)
{
    if (!document.has_tomographic_info || !document.grid || document.rays.empty() ||
        document.rays.size() != receiversTraced(document))
        return {};
    // Rays of another model than the one kept (a step's rays, say, before
    // its new model) would be taken for this one's.
    const std::uint64_t model = tracedModelPrint(*document.grid);
    if (document.raysModelPrint != model)
        return {};
    // Each step's link goes with the rays: the load builds the grid anew,
    // whose link times may differ from these in the last digits (a run
    // scales them from the model before) and break ties otherwise.
    if (document.rayLinks.size() == document.rays.size())
        return encodeStoredRays(model, document.rays, document.rayLinks);
    std::vector<std::vector<std::uint16_t>> links;
    if (!searchedLinks(*document.grid, document.rays, links))
        return {};
    return encodeStoredRays(model, document.rays, links);
}

bool takeRaysMember(const std::string& bytes, TomoDocument& document, std::string& reason)
{
    if (!document.grid) {
        reason = "the project has no grid";
        return false;
    }
    StoredRays stored;
    if (!decodeStoredRays(bytes, receiversTraced(document), document.grid->nodes.size(), stored, reason))
        return false;
    if (stored.modelPrint != tracedModelPrint(*document.grid)) {
        reason = "they were traced through another model than the project's";
        return false;
    }
    return takeTracedRays(document, std::move(stored.rays), std::move(stored.links), reason);
}
