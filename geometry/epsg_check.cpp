/*
 * Asks the PROJ database whether an EPSG code names a projected CRS. Each call makes and frees its
 * own context, so callers share no PROJ state.
 */
#include "geometry/epsg_check.h"

#include <proj.h>
#include <string>

bool isKnownProjectedCrs(int epsgCode)
{
    if (epsgCode <= 0)
        return false;
    PJ_CONTEXT* context = proj_context_create();
    if (!context)
        return false;
    proj_log_level(context, PJ_LOG_NONE);  // unknown codes are an answer, not an error to print
    const std::string code = std::to_string(epsgCode);
    PJ* crs = proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
    // A failed lookup gives null, so an unknown code and any CRS that is not projected both return
    // false.
    const bool projected = crs && proj_get_type(crs) == PJ_TYPE_PROJECTED_CRS;
    if (crs)
        proj_destroy(crs);
    proj_context_destroy(context);
    return projected;
}
