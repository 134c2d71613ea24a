/*
 * Checks refraction data against their document and resets them when they no longer fit.
 * refractionDataMismatch runs its checks in a fixed order: a document is present, then the layer
 * assignments per shot and per pick, the pair indexes, the branches over the survey's receiver
 * points, and finally the per-point results. It returns the first reason as text, or an empty
 * string when every check passes. fitRefractionDataToDocument first corrects the shot index of
 * assignments of shots without picks, then checks, and on a mismatch calls resetRefractionData,
 * which clears pairs and results before initFromDocument rebuilds branches and assignments.
 */
#include "refraction/model/refraction_consistency.h"

#include "document/tomodocument.h"
#include "refraction/model/refractiondata.h"

namespace {

// An empty list fits any count, so a default RefractionResults, whose lists are all empty, always
// passes.
bool sizedTo(const std::vector<double>& list, std::size_t count)
{
    return list.empty() || list.size() == count;
}

bool layerSizedTo(const RefractorLayer& layer, std::size_t count)
{
    // The three per-point lists are checked first, then every curve in tGs and tVs; an empty curve
    // list passes.
    for (const auto* list : {&layer.z, &layer.tG, &layer.tV})
        if (!sizedTo(*list, count))
            return false;
    for (const auto* curves : {&layer.tGs, &layer.tVs})
        for (const auto& curve : *curves)
            if (!sizedTo(curve, count))
                return false;
    return true;
}

std::string assignmentMismatch(const RefractionData& data)
{
    const TomoDocument& doc = *data.document;
    // The counts are compared before the loop, because the loop indexes doc.ttArray by the
    // assignment's position.
    if (data.ttLayer.size() != doc.ttArray.size())
        return std::to_string(data.ttLayer.size()) + " layer assignments for " + std::to_string(doc.ttArray.size())
            + " shots";
    for (std::size_t shot = 0; shot < data.ttLayer.size(); ++shot) {
        const ShotLayerAssignment& entry = data.ttLayer[shot];
        const std::size_t picks = doc.ttArray[shot].ttMisurati.size();
        const std::string name = "shot " + std::to_string(shot);
        // Each assignment must name its own position; for example, the assignment at position 3
        // holding shotID 0 fails here.
        if (entry.shotID != shot)
            return name + " is assigned to shot " + std::to_string(entry.shotID);
        // Codes and shifts are read by pick index, so each list needs exactly one entry per pick
        // of the shot.
        if (entry.layer.size() != picks || entry.trasla.size() != picks)
            return name + " has " + std::to_string(picks) + " picks but " + std::to_string(entry.layer.size())
                + " layer codes and " + std::to_string(entry.trasla.size()) + " shifts";
        // Only codes 0 to 3 pass; -1 or 4 is reported with the shot that holds it.
        for (int code : entry.layer)
            if (code < 0 || code > 3)
                return name + " has the layer code " + std::to_string(code);
    }
    return std::string();
}

std::string branchMismatch(const RefractionData& data, const std::vector<Pos2d>& points)
{
    // Both directions need exactly two branches, one per refractor, before the sizes of any branch
    // are checked.
    if (data.phnt_A.size() != 2 || data.phnt_R.size() != 2)
        return "the phantom branches are not two in each direction";
    for (const auto* branches : {&data.phnt_A, &data.phnt_R})
        for (const PhantomBranch& branch : *branches) {
            if (branch.pos.size() != points.size() || branch.time.size() != points.size())
                return "the phantom branches do not cover the survey's " + std::to_string(points.size())
                    + " receiver points";
            // The abscissae are compared exactly, so the check passes only when the survey's
            // receiver x values, in sorted order, are unchanged.
            for (std::size_t i = 0; i < points.size(); ++i)
                if (branch.pos[i].x != points[i].x)
                    return "the phantom branches lie on other receiver points than the survey's";
        }
    return std::string();
}

} // namespace

bool resultsSizedTo(const RefractionResults& results, std::size_t count)
{
    if (!sizedTo(results.v2, count) || !sizedTo(results.v3, count))
        return false;
    for (const RefractorLayer& layer : results.cData)
        if (!layerSizedTo(layer, count))
            return false;
    return true;
}

std::string refractionDataMismatch(const RefractionData& data)
{
    // Every later check dereferences the document, so its absence is reported first.
    if (!data.document)
        return "the refraction data belong to no survey";
    std::string why = assignmentMismatch(data);
    if (!why.empty())
        return why;
    const std::size_t shots = data.document->ttArray.size();
    // -1 means no pair. Any other index must lie in 0..shots-1; with 5 shots, 5 or -2 fails.
    for (int index : {data.indexA, data.indexR, data.indexA_3, data.indexR_3})
        if (index != -1 && (index < 0 || std::size_t(index) >= shots))
            return "a reciprocal pair names the shot " + std::to_string(index) + " of " + std::to_string(shots);
    const std::vector<Pos2d> points = receiverPointsOfSurvey(*data.document);
    why = branchMismatch(data, points);
    if (!why.empty())
        return why;
    // cData must hold exactly two layers, matching the two branches in each direction.
    if (data.refractData.cData.size() != 2 || !resultsSizedTo(data.refractData, points.size()))
        return "the results do not cover the survey's " + std::to_string(points.size()) + " receiver points";
    return std::string();
}

void resetRefractionData(RefractionData& data)
{
    // Pairs and results are cleared here unconditionally, because initFromDocument keeps them
    // whenever they still fit the rebuilt points.
    data.indexA = data.indexR = data.indexA_3 = data.indexR_3 = -1;
    data.refractData = RefractionResults();
    data.initFromDocument();
}

std::string fitRefractionDataToDocument(RefractionData& data)
{
    // The correction runs only when there is one assignment per shot. For a shot without picks and
    // with empty lists, only shotID can be wrong, so it is set to the position.
    if (data.document && data.ttLayer.size() == data.document->ttArray.size())
        for (std::size_t shot = 0; shot < data.ttLayer.size(); ++shot) {
            ShotLayerAssignment& entry = data.ttLayer[shot];
            if (entry.layer.empty() && entry.trasla.empty() && data.document->ttArray[shot].ttMisurati.empty())
                entry.shotID = uint32_t(shot);
        }
    const std::string why = refractionDataMismatch(data);
    // Without a document nothing can be rebuilt, so the data stay as they are and only the reason
    // is returned.
    if (!why.empty() && data.document)
        resetRefractionData(data);
    return why;
}
