/*
 * Wraps one PROJ context and one transformation from an EPSG system to EPSG:4326. The object owns
 * both for its whole life, and the destructor releases them.
 */
#include "export/data/proj_converter.h"

#include <proj.h>

#include <cmath>

ProjConverter::ProjConverter(int epsg) : context(proj_context_create())
{
    // Failures are reported to the caller; PROJ's own log lines would only repeat them.
    proj_log_level(context, PJ_LOG_NONE);
    const std::string source = "EPSG:" + std::to_string(epsg);
    PJ* raw = proj_create_crs_to_crs(context, source.c_str(), "EPSG:4326", nullptr);
    if (raw) {
        // The normalised copy replaces the raw transformation, which is destroyed at once.
        transformation = proj_normalize_for_visualization(context, raw);
        proj_destroy(raw);
    }
    if (!transformation) {
        const char* reason = proj_context_errno_string(context, proj_context_errno(context));
        failure = reason ? reason : "unknown coordinate system";
    }
}

ProjConverter::~ProjConverter()
{
    proj_destroy(transformation);
    proj_context_destroy(context);
}

bool ProjConverter::transform(double easting, double northing, double& longitude, double& latitude) const
{
    if (!transformation)
        return false;
    const PJ_COORD result = proj_trans(transformation, PJ_FWD, proj_coord(easting, northing, 0, 0));
    // A non-finite or HUGE_VAL result counts as a point that cannot be transformed, and the
    // outputs are left untouched.
    if (!std::isfinite(result.xy.x) || !std::isfinite(result.xy.y) || result.xy.x == HUGE_VAL)
        return false;
    longitude = result.xy.x;
    latitude = result.xy.y;
    return true;
}
