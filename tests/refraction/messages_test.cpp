// The refraction computations' messages reach the user translated.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "refraction/model/refraction_messages.h"

namespace {

TEST(RefractionMessagesText, WarningsAndFailuresAreTranslated)
{
    // QCoreApplication keeps a reference to `argc`, so it must outlive the application object. The
    // name is a writable array because `argv` takes non-const `char*`.
    int argc = 1;
    char name[] = "test_refraction";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTranslator italian;
    // The compiled Italian translation is read from the Qt resource system, so the test binary
    // must have those resources built in.
    ASSERT_TRUE(italian.load("lang_it.qm", ":/languages/"));
    QCoreApplication::installTranslator(&italian);

    // These texts are built after the translator is installed, so their translated lookups return
    // Italian.
    const QString texts[] = {
        RefractionWarnings::negativeVelocity(),
        RefractionWarnings::strongLateralVariation(),
        RefractionWarnings::nonPositiveTimeDepth(),
        RefractionWarnings::velocityNotAboveUpper(3),
        RefractionWarnings::refractor2NotBelowRefractor1(),
        RefractionFailures::shotNotInSurvey(1, 9),
        RefractionFailures::referenceShotDisabled(2, 4, 89.5),
        RefractionFailures::tooFewForwardPicks(1, 0, -20.0),
        RefractionFailures::tooFewReversePicks(1, 4, 89.0),
        RefractionFailures::noVelocityAnalysisCurve(2),
        RefractionFailures::noTimeDepthCurve(1),
        RefractionFailures::noLayerPicks(1),
        RefractionFailures::noLayerPicks(3),
        RefractionFailures::velocityUndefined(),
    };
    for (const QString& text : texts) {
        // A leftover `%` would be a `%1`-style placeholder that received no argument.
        EXPECT_FALSE(text.contains("%")) << text.toStdString();  // every argument filled in
        EXPECT_TRUE(text.contains("rifrattore", Qt::CaseInsensitive) || text.contains("strato")
                    || text.contains("velocità") || text.contains("Tg"))
            << "not Italian: " << text.toStdString();
    }
    // Element 6 is `referenceShotDisabled(2, 4, 89.5)`, which checks that the shot ID and the 89.5
    // m position are both substituted.
    EXPECT_TRUE(texts[6].contains("ID 4 (X: 89.5 m)")) << texts[6].toStdString();
    EXPECT_TRUE(texts[3].contains("strato 3")) << texts[3].toStdString();
    // With the translator removed, the same message falls back to its English source text.
    QCoreApplication::removeTranslator(&italian);
    EXPECT_EQ(RefractionWarnings::strongLateralVariation(),
              "Strong lateral velocity variations. The profile may not be accurate.");
}

} // namespace
