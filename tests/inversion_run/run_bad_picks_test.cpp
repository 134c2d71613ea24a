// A run on picks with two of them 10 ms late, through the real window: its
// progress window says what it aims at and why it stopped, its log names the
// late picks, and the travel-time chart rings them.
#include "run_fixture.h"

#include "traces/drawttime.h"

#include <QImage>
#include <set>
#include <utility>

namespace inversion_run {
namespace {

// Copies the progress window's lines as it closes, the run's last word in it.
class ProgressAtClose : public QObject {
public:
    ProgressAtClose() { qApp->installEventFilter(this); }
    ~ProgressAtClose() override { qApp->removeEventFilter(this); }
    std::string text;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            if (auto* progress = qobject_cast<ProgressTomography_Dialog*>(watched))
                text = progress->logText;
        return false;
    }
};

TEST_F(RunTest, LatePicksAreNamedRingedAndTheProgressSaysWhatTheRunAimedAtAndWhyItStopped)
{
    handPickedSurveyWithGrid();
    TomoDocument& doc = window->tomoDoc;
    // Two picks well inside the line made 10 ms late.
    std::set<std::pair<int, int>> late;
    for (int shot : {0, 2}) {
        std::vector<double>& picks = doc.ttArray.at(std::size_t(shot)).ttMisurati;
        for (std::size_t j = picks.size() / 2; j < picks.size(); ++j)
            if (picks[j] > 0.0) {
                picks[j] += 0.010;
                late.emplace(shot, int(j));
                break;
            }
    }
    ASSERT_EQ(late.size(), 2u);
    ProgressAtClose progress;
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {answerRun(3, 5), readSummary(&summary)});

    EXPECT_NE(progress.text.find("Target misfit "), std::string::npos) << progress.text;
    EXPECT_NE(progress.text.find("Stopped after "), std::string::npos) << "why it stopped: " << progress.text;
    ASSERT_GT(doc.misfitLimitMs, 0.0) << "the picks' uncertainty was estimated from them";
    const std::string text = log();
    for (const auto& [shot, receiver] : late)
        EXPECT_NE(text.find("outlier shot " + std::to_string(shot + 1) + " receiver " + std::to_string(receiver + 1) +
                            " picked_ms "),
                  std::string::npos)
            << shot << " " << receiver;
    EXPECT_NE(progress.text.find("picks misfit by more than"), std::string::npos) << progress.text;

    // The chart shows the computed times after a run, and rings the late picks.
    drawTTime* chart = window->ui->target_tt_plot;
    chart->resize(800, 600);
    const QImage drawn = chart->grab().toImage();
    const std::set<std::pair<int, int>> ringed(chart->misfitPicks.begin(), chart->misfitPicks.end());
    for (const auto& pick : late)
        EXPECT_TRUE(ringed.count(pick)) << pick.first << " " << pick.second;
    int ringPixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ringPixels += drawn.pixelColor(x, y) == drawTTime::misfitColor;
    EXPECT_GT(ringPixels, 20) << "the rings drawn";
}

}  // namespace
}  // namespace inversion_run
