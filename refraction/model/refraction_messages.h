#pragma once
// What a refraction computation hands back to its caller instead of showing
// boxes: warnings (the computation went on) and a failure (it stopped). The
// texts are translated in the context of the refraction dialog, which shows
// them.

#include <QString>
#include <QStringList>

struct RefractionMessages {
    QStringList warnings; // in the order they arose
    QString failure;      // empty while nothing failed

    bool failed() const { return !failure.isEmpty(); }
    void warn(const QString& text) { warnings.append(text); }
    void fail(const QString& text) { failure = text; }
};

// The warnings the velocity and depth computations give.
namespace RefractionWarnings {
QString negativeVelocity();          // a window velocity <= 0: the list became one velocity
QString strongLateralVariation();    // max / min above 4: the list became one velocity
QString nonPositiveTimeDepth();      // tG <= 0 somewhere: no refractor shown there
QString velocityNotAboveUpper(int lowerLayer); // depth of that layer's top undefined somewhere
QString refractor2NotBelowRefractor1();
} // namespace RefractionWarnings

// Why a computation stopped. Refractors are numbered 1 and 2; shots are named
// as the dialog lists them, by index and x.
namespace RefractionFailures {
QString shotNotInSurvey(int refractor, int shotIndex);
QString referenceShotDisabled(int refractor, int shotIndex, double shotX);
QString tooFewForwardPicks(int refractor, int shotIndex, double shotX);
QString tooFewReversePicks(int refractor, int shotIndex, double shotX);
QString noVelocityAnalysisCurve(int refractor);
QString noTimeDepthCurve(int refractor);
QString noLayerPicks(int layerCode);
QString velocityUndefined();
} // namespace RefractionFailures
