#include "refraction/model/refractiondata.h"

#include "document/tomodocument.h"
#include "platform/splines.h"
#include "refraction/model/refraction_consistency.h"

#include <algorithm>

RefractionData::RefractionData(TomoDocument* doc)
    : document(doc)
{
}

namespace {

// Inserts p into the points sorted by x; a point whose x is already there is
// dropped, so the first spread that holds an x gives its elevation.
void insertReceiverPoint(std::vector<Pos2d>& points, const Pos2d& p)
{
    for (auto it = points.begin(); it != points.end(); ++it) {
        if (it->x == p.x)
            return;
        if (it->x > p.x) {
            points.insert(it, p);
            return;
        }
    }
    points.push_back(p);
}

} // namespace

// A shot whose spread index names no spread (as a project may hold) adds nothing.
std::vector<Pos2d> receiverPointsOfSurvey(const TomoDocument& doc)
{
    std::vector<Pos2d> points;
    for (const TravelTimeRecord& shot : doc.ttArray) {
        if (shot.indexStesa < 0 || size_t(shot.indexStesa) >= doc.goephonesStringSet.size())
            continue;
        for (const Pos2d& p : doc.goephonesStringSet[size_t(shot.indexStesa)])
            insertReceiverPoint(points, p);
    }
    return points;
}

bool RefractionData::resultsFit(const std::vector<Pos2d>& points) const
{
    const size_t shotCount = document->ttArray.size();
    for (int index : {indexA, indexR, indexA_3, indexR_3})
        if (index != -1 && (index < 0 || size_t(index) >= shotCount))
            return false;
    // The per-point lists are indexed like the branch points: the same
    // abscissae in the same order keep them meaningful.
    if (phnt_A.empty() || phnt_A[0].pos.size() != points.size())
        return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (phnt_A[0].pos[i].x != points[i].x)
            return false;
    return resultsSizedTo(refractData, points.size());
}

void RefractionData::initFromDocument()
{
    if (!document)
        return;
    const std::vector<Pos2d> points = receiverPointsOfSurvey(*document);
    if (!resultsFit(points)) {
        indexA = indexR = indexA_3 = indexR_3 = -1;
        refractData = RefractionResults();
    }

    PhantomBranch branch;
    branch.pos = points;
    branch.time.assign(points.size(), kNoPhantomTime);
    phnt_A.assign(2, branch);
    phnt_R.assign(2, branch);

    ttLayer.assign(document->ttArray.size(), ShotLayerAssignment());
    for (size_t shot = 0; shot < ttLayer.size(); ++shot) {
        const size_t picks = document->ttArray[shot].ttMisurati.size();
        ttLayer[shot].shotID = uint32_t(shot);
        ttLayer[shot].layer.assign(picks, 0);
        ttLayer[shot].trasla.assign(picks, 0.0);
    }
}

bool RefractionData::hasLayer(uint8_t k) const
{
    const std::vector<double>& times = checkedAt(phnt_A, k).time;
    return std::any_of(times.begin(), times.end(), [](double t) { return t > 0.0; });
}

double evalCurveBessel(double x, const std::vector<double>& values, const std::vector<Pos2d>& points)
{
    const size_t n = std::min(values.size(), points.size());
    std::vector<double> xs(n);
    for (size_t i = 0; i < n; ++i)
        xs[i] = points[i].x;
    Splines::BesselSpline spline("BesselSpline");
    spline.build(xs.data(), values.data(), n);
    return spline.eval(x);
}

double evalBranchBessel(const PhantomBranch& branch, double x)
{
    return evalCurveBessel(x, branch.time, branch.pos);
}
