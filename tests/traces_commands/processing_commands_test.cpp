// AGC, Tacet and automatic picking from their actions on the field survey made
// by New: which shots they touch, what the strip shows, scipy as the oracle of
// the band filter, the picker's own result, and the survey left modified.
#include "field_window.h"

#include "signal/gain_filter.h"
#include "traces/drawalltraceswidget.h"
#include "traces/drawtraces.h"
#include "traces/drawttime.h"

#include <QCloseEvent>
#include <algorithm>
#include <cmath>

namespace {

bool sameSamples(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

std::vector<double> agcOf(const std::vector<double>& samples)
{
    std::vector<double> out;
    agcTrace(samples, out);
    return out;
}

double peak(const std::vector<double>& v)
{
    double p = 0.0;
    for (double x : v)
        p = std::max(p, std::abs(x));
    return p;
}

}  // namespace

TEST_F(FieldWindow, TacetOnTheCurrentShotThenAgcOnEveryShot)
{
    ASSERT_TRUE(haveScipy()) << "numpy and scipy are needed for the oracle";
    window->settings.showAllTraces = false;
    trigger(window->ui->actionNext_file);
    trigger(window->ui->actionNext_file);
    ASSERT_EQ(window->currentShot, 2);
    trigger(window->ui->actionApply_Tacet);

    for (size_t s = 0; s < 9; ++s) {
        const TraceSet& set = doc().traceSets[s];
        EXPECT_EQ(set.hasFiltered, s == 2) << "shot " << s;
        for (const SeismicTrace& trace : set.traceSet)
            EXPECT_EQ(trace.filtered.empty(), s != 2) << "shot " << s;
        // The strip's views of unfiltered shots stay on their recorded samples.
        EXPECT_EQ(window->ui->showTracesWidget->traceWidget(unsigned(s))->showFiltered, s == 2) << "shot " << s;
    }
    EXPECT_TRUE(window->ui->show_filtered_cb->isChecked());
    EXPECT_TRUE(window->ui->show_filtered_cb->isEnabled());
    EXPECT_TRUE(window->ui->widget_3->showFiltered);

    // scipy's sosfilt with the same two first-order sections.
    const std::vector<SeismicTrace>& traces = doc().traceSets[2].traceSet;
    dumpTraces(scratch("shot103.txt"), traces);
    const auto reference = runOracle("tacet_reference.py", {QString::fromStdString(scratch("shot103.txt"))});
    ASSERT_EQ(reference.size(), traces.size());
    for (size_t i = 0; i < traces.size(); ++i) {
        ASSERT_EQ(traces[i].filtered.size(), reference[i].size());
        const double tolerance = 1e-5 * peak(traces[i].samples);
        double worst = 0.0;
        for (size_t k = 0; k < reference[i].size(); ++k)
            worst = std::max(worst, std::abs(traces[i].filtered[k] - reference[i][k]));
        EXPECT_LE(worst, tolerance) << "trace " << i;
    }

    // With the strip on, every shot; AGC replaces what Tacet stored.
    window->settings.showAllTraces = true;
    trigger(window->ui->actionAGC);
    for (size_t s = 0; s < 9; ++s) {
        const TraceSet& set = doc().traceSets[s];
        EXPECT_TRUE(set.hasFiltered && set.showFiltered) << "shot " << s;
        for (const SeismicTrace& trace : set.traceSet)
            ASSERT_TRUE(sameSamples(trace.filtered, agcOf(trace.samples))) << "shot " << s;
        EXPECT_TRUE(window->ui->showTracesWidget->traceWidget(unsigned(s))->showFiltered) << "shot " << s;
    }
    // Switching the filtered display off and on reaches every strip view again.
    window->update_show_traces(false);
    EXPECT_FALSE(window->ui->showTracesWidget->traceWidget(4)->showFiltered);
    window->update_show_traces(true);
    EXPECT_TRUE(window->ui->showTracesWidget->traceWidget(4)->showFiltered);
}

TEST_F(FieldWindow, TraceTheFiltersRefuseKeepsItsRecordedSamples)
{
    // 100 Hz sampling puts the 85 Hz cut-off above half the rate; a trace
    // without a sample interval cannot be filtered at all.
    std::vector<SeismicTrace>& traces = doc().traceSets[0].traceSet;
    traces[3].sampleInterval = 0.01;
    traces[7].sampleInterval = kUnsetDouble;
    trigger(window->ui->actionApply_Tacet);
    for (size_t i : {3, 7}) {
        EXPECT_TRUE(sameSamples(traces[i].filtered, traces[i].samples)) << "trace " << i;
        EXPECT_NE(logText().find("Trace " + std::to_string(i + 1) + " of shot 1 not filtered"), std::string::npos);
    }
    EXPECT_FALSE(sameSamples(traces[4].filtered, traces[4].samples));
    EXPECT_EQ(traces[4].filtered.size(), traces[4].samples.size());
}

// The picker run by hand on a copy of the document, shot by shot.
TomoDocument pickedCopy(const TomoDocument& original, const std::vector<unsigned>& shots, bool filteredShown)
{
    TomoDocument copy = original;
    for (unsigned s : shots) {
        const int useFiltered = filteredShown && copy.traceSets[s].hasFiltered;
        for (unsigned i = 0; i < copy.traceSets[s].traceSet.size(); ++i)
            copy.autoPickTrace(i, s, useFiltered);
        copy.validatePicks(s);
    }
    return copy;
}

void expectSamePicks(const TomoDocument& expected, const TomoDocument& actual)
{
    ASSERT_EQ(expected.ttArray.size(), actual.ttArray.size());
    for (size_t s = 0; s < expected.ttArray.size(); ++s) {
        EXPECT_EQ(expected.ttArray[s].ttMisurati, actual.ttArray[s].ttMisurati) << "shot " << s;
        EXPECT_EQ(expected.att_array[s].measured_amplitude, actual.att_array[s].measured_amplitude) << "shot " << s;
    }
}

TEST_F(FieldWindow, AutoPickEqualsThePickerOnTheSelectedShots)
{
    // The current shot alone, on its recorded samples.
    trigger(window->ui->actionNext_file);
    window->settings.showAllTraces = false;
    TomoDocument expected = pickedCopy(doc(), {1}, false);
    EXPECT_FALSE(window->ui->tabWidget->isTabEnabled(1));
    trigger(window->ui->actionAutoPick);
    expectSamePicks(expected, doc());
    EXPECT_EQ(doc().ttArray[0].ttMisurati, std::vector<double>(24, 0.0)) << "other shots untouched";

    // Then the survey is modified, the chart draws the picks, tab 1 opens.
    EXPECT_TRUE(doc().modified);
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(1));
    drawTTime* chart = window->ui->target_tt_plot;
    chart->grab();
    const std::vector<double>& picks = doc().ttArray[1].ttMisurati;
    EXPECT_DOUBLE_EQ(chart->maxTime, *std::max_element(picks.begin(), picks.end()));
    EXPECT_GT(chart->maxTime, 0.0);

    // All shots with the strip on, the filtered display checked: the shot
    // filtered by Tacet is picked on its filtered samples, the others on
    // their recorded ones (not on empty lists).
    trigger(window->ui->actionApply_Tacet);
    ASSERT_TRUE(window->ui->show_filtered_cb->isChecked());
    window->settings.showAllTraces = true;
    expected = pickedCopy(doc(), {0, 1, 2, 3, 4, 5, 6, 7, 8}, true);
    const TomoDocument onRecorded = pickedCopy(doc(), {1}, false);
    trigger(window->ui->actionAutoPick);
    expectSamePicks(expected, doc());
    EXPECT_NE(doc().ttArray[1].ttMisurati, onRecorded.ttArray[1].ttMisurati) << "shot 2 used its filtered samples";
    for (size_t s = 0; s < 9; ++s) {
        const auto& t = doc().ttArray[s].ttMisurati;
        EXPECT_GT(std::count_if(t.begin(), t.end(), [](double p) { return p > 0.0; }), 12) << "shot " << s;
    }
    // The preview has no floor: the in-line shots' near receivers are picked
    // in their first milliseconds, and no pile of picks sits at 20 ms.
    int early = 0, atTwentyMs = 0;
    for (const TravelTimeRecord& shot : doc().ttArray)
        for (double p : shot.ttMisurati) {
            early += (p > 0.0 && p < 0.010) ? 1 : 0;
            atTwentyMs += std::abs(p - 0.020) < 0.0001 ? 1 : 0;
        }
    EXPECT_GE(early, 12);
    EXPECT_LE(atTwentyMs, 2);

    // Closing asks about the unsaved picks; Cancel keeps the window open.
    ModalScript answer({[](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "The document has been modified");
        box->button(QMessageBox::Cancel)->click();
    }});
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(answer.finished());
}

TEST_F(MainWindowTest, WithoutTraceSetsTheProcessingCommandsOnlyLog)
{
    // A survey imported from travel times: shots and picks, no traces.
    TomoDocument& doc = window->tomoDoc;
    doc.goephonesStringSet = {{{0, 0}, {5, 0}, {10, 0}}};
    TravelTimeRecord shot;
    shot.indexStesa = 0;
    shot.ttMisurati = {0.003, 0.006, 0.009};
    doc.ttArray = {shot};
    window->currentShot = 0;
    const std::vector<TravelTimeRecord> before = doc.ttArray;
    window->settings.showAllTraces = true;

    testing::internal::CaptureStdout();
    window->on_actionAGC_triggered();
    window->on_actionApply_Tacet_triggered();
    window->on_actionAutoPick_triggered();
    window->on_actionFilter_triggered();  // opens no dialog: a modal would hang here
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(doc.ttArray[0].ttMisurati, before[0].ttMisurati);
    EXPECT_FALSE(doc.modified);
    EXPECT_FALSE(window->ui->show_filtered_cb->isChecked());
    window->logger->stream.flush();
    const std::string log = readFile(window->logFilePath);
    for (const char* name : {"on_actionAGC_triggered", "on_actionAuto_improve_triggered", "on_actionAutoPick_triggered"})
        EXPECT_NE(log.find(std::string("morvelian_MainWindows::") + name), std::string::npos) << name;
}
