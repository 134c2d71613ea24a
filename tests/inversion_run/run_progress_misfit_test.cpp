// The misfit a run shows while it runs, in its progress window and its log,
// is that of the model each step reached: the rays traced through that model
// again give the same figure.
#include "run_fixture.h"

#include <QTimer>
#include <regex>

namespace inversion_run {
namespace {

// The figure of a progress line "Completed iteration K: RMSE R ms".
double progressFigure(const std::string& logText)
{
    static const std::regex figure(R"(Completed iteration [0-9]+: RMSE ([0-9.eE+-]+) ms\n$)");
    std::smatch match;
    return std::regex_search(logText, match, figure) ? std::stod(match[1].str()) : NAN;
}

TEST_F(RunTest, TheProgressShowsTheMisfitOfTheModelEachStepReached)
{
    handPickedSurveyWithGrid();
    TomoDocument& doc = window->tomoDoc;
    std::vector<double> shown, ofTheWindowsTimes;
    int counted = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ProgressTomography_Dialog* progress = progressDialog();
        if (!progress || int(progress->done) <= counted)
            return;
        counted = int(progress->done);
        shown.push_back(progressFigure(progress->logText));
        ofTheWindowsTimes.push_back(ownRmse(doc) * 1000.0);
    });
    watch.start();
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(3, 5), readSummary(&summary)});
    watch.stop();

    ASSERT_GE(shown.size(), 2u);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_NEAR(shown[k], ofTheWindowsTimes[k], 1e-5 * ofTheWindowsTimes[k]) << "step " << k + 1;
        if (k > 0)
            EXPECT_LT(shown[k], shown[k - 1]) << "step " << k + 1;
    }
    // The last figure is the model reached's own: its rays traced again.
    TomoDocument traced = doc;
    traced.logger = nullptr;
    traced.traceRaysThreaded();
    EXPECT_NEAR(shown.back(), ownRmse(traced) * 1000.0, 1e-5 * shown.back());
    EXPECT_NE(summary.indexOf(QString::fromStdString("RMSE: [ms] " + printed(ownRmse(traced) * 1000.0) + ";")), -1)
        << summary.toStdString();
}

}  // namespace
}  // namespace inversion_run
