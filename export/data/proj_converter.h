#pragma once
// Projected coordinates of the survey line (an EPSG code) to WGS 84
// longitude and latitude, through PROJ. The transformation is normalised for
// visualisation: it takes easting before northing and gives longitude before
// latitude whatever axis order the two systems declare (EPSG:3006, for one,
// declares northing first).

#include <string>

struct PJconsts;
struct pj_ctx;

class ProjConverter {
public:
    explicit ProjConverter(int epsg);
    ~ProjConverter();
    ProjConverter(const ProjConverter&) = delete;
    ProjConverter& operator=(const ProjConverter&) = delete;

    // False when PROJ does not know the code or cannot transform from it.
    bool isValid() const { return transformation != nullptr; }
    // Why the transformation could not be created (PROJ's own words).
    const std::string& errorText() const { return failure; }

    // False when there is no transformation or the point cannot be transformed.
    bool transform(double easting, double northing, double& longitude, double& latitude) const;

private:
    pj_ctx* context = nullptr;
    PJconsts* transformation = nullptr;
    std::string failure;
};
