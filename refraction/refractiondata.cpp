/*
 * Sets up the refraction model's starting state from its document: two forward and two reverse
 * phantom branches over every receiver x of the survey, and one layer assignment per shot in
 * ttArray order. Calling initFromDocument again replaces the branches and assignments, but leaves
 * the reciprocal pair indices and refractData as they were.
 */
#include "refraction/refractiondata.h"

#include "document/tomodocument.h"

#include <algorithm>

RefractionData::RefractionData(TomoDocument* doc)
    : document(doc)
{
}

namespace {

std::vector<Pos2d> receiverPointsOfSurvey(const TomoDocument& doc)
{
    std::vector<Pos2d> points;
    for (const auto& shot : doc.ttArray) {
        if (shot.indexStesa < 0 || size_t(shot.indexStesa) >= doc.goephonesStringSet.size())
            continue;
        for (const auto& pos : doc.goephonesStringSet[size_t(shot.indexStesa)])
            points.push_back(pos);
    }
    // The stable sort followed by unique on equal x keeps, for each x, the point from the earliest
    // shot listed. Points that differ only in another coordinate collapse into one.
    std::stable_sort(points.begin(), points.end(), [](const Pos2d& l, const Pos2d& r) { return l.x < r.x; });
    points.erase(std::unique(points.begin(), points.end(), [](const Pos2d& l, const Pos2d& r) { return l.x == r.x; }),
                 points.end());
    return points;
}

} // namespace

void RefractionData::initFromDocument()
{
    // Without a document, nothing is reset.
    if (!document)
        return;
    PhantomBranch branch;
    branch.pos = receiverPointsOfSurvey(*document);
    branch.time.assign(branch.pos.size(), -99.9);
    phnt_A.assign(2, branch);
    phnt_R.assign(2, branch);

    ttLayer.clear();
    for (size_t shot = 0; shot < document->ttArray.size(); ++shot) {
        ShotLayerAssignment assignment;
        const auto& picks = document->ttArray[shot].ttMisurati;
        // A shot with no picks still gets an entry, with shotID 0 and empty vectors, so ttLayer
        // stays index-aligned with ttArray.
        if (!picks.empty()) {
            assignment.shotID = uint32_t(shot);
            assignment.layer.assign(picks.size(), 0);
            assignment.trasla.assign(picks.size(), 0.0);
        }
        ttLayer.push_back(assignment);
    }
}
