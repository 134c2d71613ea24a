// The run's summary under the Italian interface: the box "Inversion results"
// speaks Italian, down to why the run stopped; the log keeps it in English.
#include "run_fixture.h"

#include "common/settings_language.h"

namespace inversion_run {
namespace {

TEST_F(RunTest, TheSummaryOfARunThatStoppedByItselfIsItalian)
{
    handPickedSurveyWithGrid();
    if (HasFatalFailure())
        return;
    chooseLanguageInSettings(*window, "it");
    if (HasFatalFailure())
        return;
    // A given uncertainty no model misses: the run stops before its first step.
    TomoDocument& doc = window->tomoDoc;
    doc.uncertaintyGiven = true;
    doc.uncertainty = 1000.0;
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(3, 2), readSummary(&summary)});
    chooseLanguageInSettings(*window, "en");  // back to English for the tests after this one

    const QStringList lines = summary.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << summary.toStdString();
    EXPECT_TRUE(lines[0].startsWith("Tempo trascorso: [s] ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("RMSE: [ms] ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Errore massimo: [ms] ")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "Fermata dopo 0 di 3 iterazioni: il modello iniziale si accorda con i picking entro la "
                        "loro incertezza.");
    // The figures keep their decimal point, whatever the language.
    EXPECT_FALSE(summary.contains(',')) << summary.toStdString();

    const std::string logged = log();
    EXPECT_NE(logged.find("Elapsed time: [s] "), std::string::npos) << logged;
    EXPECT_NE(logged.find("Stopped after 0 of 3 iterations: the starting model fits the picks to their uncertainty.\n"),
              std::string::npos)
        << logged;
}

}  // namespace
}  // namespace inversion_run
