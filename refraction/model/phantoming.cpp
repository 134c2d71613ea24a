/*
 * Phantoms one refractor. phantomLayer fits a line to the reference shot's coded picks on each
 * side. phantomHalf then writes those picks into the branch and shifts every other enabled shot's
 * picks of the code by their mean offset from that line, storing the shift in the shot's trasla.
 * Branch points that no pick reached take the line's value. reciprocalTime reads the lines
 * phantomLayer set, so it must run after it.
 */
#include "refraction/model/phantoming.h"

#include "document/tomodocument.h"
#include "refraction/model/refraction_messages.h"
#include "refraction/model/refraction_tools.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/shot_picks.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The reference shot's line on its side, or a failure naming shot and refractor.
bool referenceLine(const RefractionData& data, int layerCode, int shot, ShotSide side, double& a, double& b,
                   RefractionMessages& messages)
{
    const int refractor = layerCode - 1;
    const TomoDocument& doc = *data.document;
    if (shot < 0 || size_t(shot) >= doc.ttArray.size()) {
        messages.fail(RefractionFailures::shotNotInSurvey(refractor, shot));
        return false;
    }
    const double shotX = doc.ttArray[size_t(shot)].shotPos2d.x;
    if (!checkedAt(data.ttLayer, size_t(shot)).enabled) {
        messages.fail(RefractionFailures::referenceShotDisabled(refractor, shot, shotX));
        return false;
    }
    const CodedPicks picks = codedPicksBeyond(doc, data, size_t(shot), layerCode, side);
    if (!RefractionTools::linearFit(picks.x, picks.t, a, b)) {
        messages.fail(side == ShotSide::Forward ? RefractionFailures::tooFewForwardPicks(refractor, shot, shotX)
                                                : RefractionFailures::tooFewReversePicks(refractor, shot, shotX));
        return false;
    }
    return true;
}

// Writes t (and the receiver's elevation) at every branch point with the
// receiver's x; a point that already holds a time keeps the running mean.
void mergeTime(PhantomBranch& branch, std::vector<bool>& filled, const Pos2d& receiver, double t)
{
    // Matching is by exact x; every branch point at that x is written.
    for (size_t i = 0; i < branch.pos.size(); ++i) {
        if (branch.pos[i].x != receiver.x)
            continue;
        branch.pos[i].z = receiver.z;
        // The running mean weighs later times more: 10, 20, 30 give (10 + 20) / 2 = 15, then (30 +
        // 15) / 2 = 22.5, not 20.
        branch.time[i] = filled[i] ? (t + branch.time[i]) / 2.0 : t;
        filled[i] = true;
    }
}

// One half of phantoming: the branch of the reference shot on its side.
void phantomHalf(RefractionData& data, int layerCode, int referenceShot, ShotSide side, double a, double b)
{
    const TomoDocument& doc = *data.document;
    const size_t h = size_t(layerCode - 2);
    PhantomBranch& branch = side == ShotSide::Forward ? data.phnt_A[h] : data.phnt_R[h];
    std::vector<bool> filled(branch.pos.size(), false);

    // The reference shot's own picks go in unshifted.
    const CodedPicks own = codedPicksBeyond(doc, data, size_t(referenceShot), layerCode, side);
    const GeophoneString* ownSpread = spreadOfShot(doc, doc.ttArray[size_t(referenceShot)]);
    for (size_t n = 0; n < own.picked.size(); ++n)
        mergeTime(branch, filled, (*ownSpread)[own.picked[n]], own.t[n]);

    for (size_t j = 0; j < doc.ttArray.size(); ++j) {
        // The reference shot, disabled shots and shots without the code are skipped.
        if (int(j) == referenceShot || !checkedAt(data.ttLayer, j).enabled || !hasCode(data, j, layerCode))
            continue;
        const CodedPicks picks = codedPicksBeyond(doc, data, j, layerCode, side);
        // A shot without a pick of the refractor on this side has no offset
        // from the line: it contributes nothing here.
        if (picks.picked.empty())
            continue;
        // shift is the mean gap between the line and the picks: a line at 0.05 over picks 0.04 and
        // 0.045 gives 0.0075.
        double shift = 0.0;
        for (size_t n = 0; n < picks.x.size(); ++n)
            shift += a * picks.x[n] + b - picks.t[n];
        shift /= double(picks.x.size());
        std::vector<double>& trasla = data.ttLayer[j].trasla;
        for (size_t k : picks.receivers)
            checkedAt(trasla, k) = shift;
        const GeophoneString& spread = *spreadOfShot(doc, doc.ttArray[j]);
        for (size_t n = 0; n < picks.picked.size(); ++n)
            mergeTime(branch, filled, spread[picks.picked[n]], shift + picks.t[n]);
    }

    for (size_t i = 0; i < branch.pos.size(); ++i)
        if (!filled[i])
            branch.time[i] = a * branch.pos[i].x + b;
    // The line stays on the branch for reciprocalTime.
    branch.a = a;
    branch.b = b;
}

} // namespace

bool phantomLayer(RefractionData& data, int layerCode, int directShot, int reverseShot, RefractionMessages& messages)
{
    if (!data.document)
        throw std::logic_error("phantomLayer: the refraction data has no document");
    const size_t h = size_t(layerCode - 2);
    PhantomBranch& forward = checkedAt(data.phnt_A, h);
    PhantomBranch& reverse = checkedAt(data.phnt_R, h);
    // Both time lists take the forward branch's length, so the reverse times are indexed by
    // forward positions.
    forward.time.assign(forward.pos.size(), kNoPhantomTime);
    reverse.time.assign(forward.pos.size(), kNoPhantomTime);

    double a = 0.0, b = 0.0, aR = 0.0, bR = 0.0;
    // The reverse line is tried only after the forward one succeeds, so only the first failure is
    // reported; either failure zeroes both lines and TAB.
    if (!referenceLine(data, layerCode, directShot, ShotSide::Forward, a, b, messages)
        || !referenceLine(data, layerCode, reverseShot, ShotSide::Reverse, aR, bR, messages)) {
        for (PhantomBranch* branch : {&forward, &reverse})
            branch->a = branch->b = branch->TAB = 0.0;
        return false;
    }
    phantomHalf(data, layerCode, directShot, ShotSide::Forward, a, b);
    phantomHalf(data, layerCode, reverseShot, ShotSide::Reverse, aR, bR);
    return true;
}

double reciprocalTime(RefractionData& data, int layerCode, int directShot, int reverseShot)
{
    const TomoDocument& doc = *data.document;
    const size_t h = size_t(layerCode - 2);
    PhantomBranch& forward = checkedAt(data.phnt_A, h);
    PhantomBranch& reverse = checkedAt(data.phnt_R, h);
    // Each line is evaluated at the opposite shot's x: forward a = 0.0005, b = 0.01 with a reverse
    // shot at 100 gives 0.06. The larger of the two times is returned.
    forward.TAB = forward.a * checkedAt(doc.ttArray, size_t(reverseShot)).shotPos2d.x + forward.b;
    reverse.TAB = reverse.a * checkedAt(doc.ttArray, size_t(directShot)).shotPos2d.x + reverse.b;
    return std::max(forward.TAB, reverse.TAB);
}
