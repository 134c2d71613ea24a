/*
 * Builds the translated texts of the refraction warnings and failures. Each text is looked up with
 * QCoreApplication::translate in the "RefractionProcessingDialog" context, so translation files
 * must hold them under that context with the source strings exactly as written. Numbers and shot
 * names are inserted with QString::arg after the lookup, so translators place the %n markers.
 * Shots are named through shotName.
 */
#include "refraction/model/refraction_messages.h"

#include <QCoreApplication>

namespace {

QString shotName(int shotIndex, double shotX)
{
    // shotName(3, 12.5) gives "ID 3 (X: 12.5 m)". The 'g' format with six digits drops trailing
    // zeros and turns 1234567 into "1.23457e+06".
    return QStringLiteral("ID %1 (X: %2 m)").arg(shotIndex).arg(QString::number(shotX, 'g', 6));
}

} // namespace

namespace RefractionWarnings {

QString negativeVelocity()
{
    // The source text is the translation key: any change to it, even to its trailing space, leaves
    // it without existing translations.
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data ");
}

QString strongLateralVariation()
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Strong lateral velocity variations. The profile may not be accurate.");
}

QString nonPositiveTimeDepth()
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data ");
}

// lowerLayer is printed as given; velocityNotAboveUpper(3) names "layer 3".
QString velocityNotAboveUpper(int lowerLayer)
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "The velocity of layer %1 is not above the velocity of the layer above it at least at one receiver. "
        "The refractor is not shown there. Please check input data ")
        .arg(lowerLayer);
}

QString refractor2NotBelowRefractor1()
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "The second refractor lies at or above the first one at least at one receiver. "
        "The second refractor is not shown there. Please check input data ");
}

} // namespace RefractionWarnings

namespace RefractionFailures {

// Each arg call replaces the lowest-numbered marker left, so refractor fills %1 and the shot index
// fills %2.
QString shotNotInSurvey(int refractor, int shotIndex)
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Refractor %1: the shot index %2 names no shot of the survey.")
        .arg(refractor)
        .arg(shotIndex);
}

QString referenceShotDisabled(int refractor, int shotIndex, double shotX)
{
    // The whole shot name, with its index and x, fills %2 as one string.
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Refractor %1: the reciprocal shot %2 is disabled. Enable it or choose another pair.")
        .arg(refractor)
        .arg(shotName(shotIndex, shotX));
}

QString tooFewForwardPicks(int refractor, int shotIndex, double shotX)
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Refractor %1: the direct shot %2 has fewer than two picks of this refractor at distinct receivers "
        "beyond it. Tag more picks or choose another pair.")
        .arg(refractor)
        .arg(shotName(shotIndex, shotX));
}

QString tooFewReversePicks(int refractor, int shotIndex, double shotX)
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Refractor %1: the reverse shot %2 has fewer than two picks of this refractor at distinct receivers "
        "before it. Tag more picks or choose another pair.")
        .arg(refractor)
        .arg(shotName(shotIndex, shotX));
}

QString noVelocityAnalysisCurve(int refractor)
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Refractor %1: the velocity-analysis function (tV) could not be computed for any XY distance.")
        .arg(refractor);
}

QString noTimeDepthCurve(int refractor)
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "Refractor %1: the time-depth function (tG) could not be computed for any XY distance.")
        .arg(refractor);
}

QString noLayerPicks(int layerCode)
{
    // Layer 1 gets its own text because its picks are direct-wave picks. Every other code shares
    // one text with the code inserted.
    if (layerCode == 1)
        return QCoreApplication::translate("RefractionProcessingDialog",
            "No layer-1 picks: tag at least two direct-wave picks on one side of a shot.");
    return QCoreApplication::translate("RefractionProcessingDialog",
        "No layer-%1 picks: tag at least two picks of this layer on one side of a shot.")
        .arg(layerCode);
}

QString velocityUndefined()
{
    return QCoreApplication::translate("RefractionProcessingDialog",
        "The refractor velocity could not be computed: the velocity-analysis function does not grow along the line.");
}

} // namespace RefractionFailures
