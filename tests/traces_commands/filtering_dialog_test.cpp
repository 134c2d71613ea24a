// The filtering dialog from its action on the field survey: the spectrum
// against numpy, the low-pass written into the shot, the chart's lines, and
// the edge cases of applying, refusing, accepting and cancelling.
#include "field_window.h"

#include "signal/gain_filter.h"
#include "traces/dofilteringdialog.h"
#include "traces/drawtraces.h"
#include "ui_dofilteringdialog.h"
#include "views/chart2dviewer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <cmath>

namespace {

using Step = ModalScript::Step;

Step inDialog(std::function<void(doFilteringDialog*)> act)
{
    return [act](QWidget* modal) {
        auto* dialog = qobject_cast<doFilteringDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected the filtering dialog, got " << modal->windowTitle().toStdString();
        act(dialog);
    };
}

// Checks a filter box as the user does (its click enables the apply button).
void checkBox(QCheckBox* box, bool on)
{
    // Comparing first keeps a call with the state the box already has from clicking it, which
    // would toggle it back.
    if (box->isChecked() != on)
        box->click();
}

// Unchecks the high-pass so only the low-pass is built, then sets cut-off and order. The ASSERT
// leaves only this helper, so a caller whose apply button stayed disabled goes on to its next
// step.
void applyLowPass(doFilteringDialog* d, double hz, int order)
{
    checkBox(d->ui->hiPassCBox, false);
    checkBox(d->ui->lowPassCBox, true);
    d->ui->doubleFxLowpass->setValue(hz);
    d->ui->lowPassOrder->setValue(order);
    ASSERT_TRUE(d->ui->button_apply_filter->isEnabled());
    d->ui->button_apply_filter->click();
}

// A ModalScript step that presses OK on the filtering dialog; pressCancel below does the same with
// Cancel.
Step pressOk()
{
    return inDialog([](doFilteringDialog* d) { d->ui->buttonBox->button(QDialogButtonBox::Ok)->click(); });
}

Step pressCancel()
{
    return inDialog([](doFilteringDialog* d) { d->ui->buttonBox->button(QDialogButtonBox::Cancel)->click(); });
}

// The "Caution" box: its text is kept, OK closes it.
Step caution(QString* text)
{
    // The text is copied out through the pointer before OK closes the box, so the test can check
    // it after the script has run.
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Caution");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

// The oracle for the dialog's low-pass: the same lowPassFilter with the same order and normalized
// cut-off. A refusal is recorded as a failure and whatever out holds is returned.
std::vector<double> lowPassed(const std::vector<double>& in, int order, double cutoff)
{
    std::vector<double> out;
    EXPECT_TRUE(lowPassFilter(in, unsigned(order), cutoff, out));
    return out;
}

// Loose thresholds, so pixels blended by antialiasing still count; pure QColor(255, 0, 0) passes,
// while black or grey pixels do not.
bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// Copies each trace's filtered list in trace order, so later checks can pair before[i] with trace
// i.
std::vector<std::vector<double>> filteredOf(const TraceSet& set)
{
    std::vector<std::vector<double>> lists;
    for (const SeismicTrace& trace : set.traceSet)
        lists.push_back(trace.filtered);
    return lists;
}

}  // namespace

// Shot index 0 is dumped and numpy computes its spectrum. Each row numpy returns is a (frequency,
// amplitude) pair, in the order the chart stores its points.
TEST_F(FieldWindow, SpectrumLowPassAndChartOnShot101)
{
    ASSERT_TRUE(haveScipy()) << "numpy is needed for the oracle";
    dumpTraces(scratch("shot101.txt"), doc().traceSets[0].traceSet);
    const auto numpy = runOracle("spectrum_reference.py", {QString::fromStdString(scratch("shot101.txt"))});
    // Kept outside the lambda so the normalized cut-off can be rebuilt after the dialog has
    // closed.
    double maxFrequency = 0.0;

    triggerWith(window->ui->actionFilter,
                {inDialog([&](doFilteringDialog* d) {
                     EXPECT_EQ(d->windowTitle(), "Trace Filtering");
                     // On opening, the trace preview hides picks and blocks picking. Apply stays
                     // disabled until a filter box is clicked, and applyToFiltered stays disabled
                     // until a filter exists.
                     EXPECT_FALSE(d->ui->tracesWidget->showPicks);
                     EXPECT_TRUE(d->ui->tracesWidget->pickingBlocked);
                     EXPECT_FALSE(d->ui->button_apply_filter->isEnabled());
                     EXPECT_FALSE(d->ui->applyToFiltered->isEnabled());

                     // The "Original" line against numpy: traces padded to 8192.
                     const ChartLine& original = d->ui->spectrumWidget->lines.at("Original");
                     // Points are walked in increasing frequency and paired with numpy rows by
                     // index i.
                     ASSERT_EQ(original.points.size(), numpy.size());
                     size_t i = 0;
                     for (const auto& [f, a] : original.points) {
                         ASSERT_EQ(numpy[i].size(), 2u);
                         EXPECT_NEAR(f, numpy[i][0], 1e-9);
                         // The tolerance is relative, 1e-9 times (1 + |a|), so amplitudes near
                         // zero get an absolute 1e-9.
                         EXPECT_NEAR(a, numpy[i][1], 1e-9 * (1 + std::abs(numpy[i][1])));
                         ++i;
                     }
                     // 16000 Hz sampling and padding to 8192 give bins of 1.953125 Hz. The highest
                     // bin, index 4095, is 4095 × 1.953125 = 7998.046875 Hz.
                     EXPECT_DOUBLE_EQ(d->maxFrequency, 4095.0 * 16000.0 / 8192.0);
                     maxFrequency = d->maxFrequency;

                     // Applied twice: one "Filtered" line, the latest; "Original" stays.
                     applyLowPass(d, 150, 4);
                     // The second apply replaces the first: the chart keeps one "Filtered" line,
                     // built from the 100 Hz order-2 result.
                     applyLowPass(d, 100, 2);
                     Chart2DViewer* chart = d->ui->spectrumWidget;
                     EXPECT_EQ(chart->lines.size(), 2u);
                     EXPECT_EQ(chart->shownLines, (std::vector<std::string>{"Filtered", "Original"}));
                     std::vector<double> f, a;
                     // The spectrum recomputed with true must match the "Filtered" line in size
                     // and in its first amplitude.
                     d->computeSpectrum(true, f, a);
                     ASSERT_EQ(chart->lines.at("Filtered").points.size(), a.size());
                     EXPECT_DOUBLE_EQ(chart->lines.at("Filtered").points.begin()->second, a.front());
                     EXPECT_EQ(chart->lines.at("Filtered").color, QColor(255, 0, 0));
                     EXPECT_TRUE(d->ui->displayFiltered->isChecked());
                     EXPECT_TRUE(d->ui->tracesWidget->showFiltered);
                     EXPECT_TRUE(d->ui->applyToFiltered->isEnabled());

                     // Red on the chart while "Filtered" shows, none after hideLine.
                     EXPECT_GT(countPixels(chart->renderToImage(480, 300), isRed), 50);
                     EXPECT_EQ(chart->hideLine("Filtered"), Chart2DViewer::Done);
                     EXPECT_EQ(chart->shownLines, (std::vector<std::string>{"Original"}));
                     EXPECT_EQ(countPixels(chart->renderToImage(480, 300), isRed), 0);
                 }),
                 pressOk()});

    // Every trace of the document holds the low-pass of its samples.
    const TraceSet& set = doc().traceSets[0];
    for (const SeismicTrace& trace : set.traceSet)
        ASSERT_EQ(trace.filtered, lowPassed(trace.samples, 2, 100 / (2 * maxFrequency)));
    EXPECT_TRUE(set.hasFiltered && set.showFiltered);
    // Accepting passes the filtered state on to the main window's checkbox, its trace view and the
    // strip view of shot 0.
    EXPECT_TRUE(window->ui->show_filtered_cb->isChecked() && window->ui->show_filtered_cb->isEnabled());
    EXPECT_TRUE(window->ui->widget_3->showFiltered);
    EXPECT_TRUE(window->ui->showTracesWidget->traceWidget(0)->showFiltered);
}

TEST_F(FieldWindow, FilteringEdgeCases)
{
    // A table of cases. Each runs on its own shot, and expectedFiltering selects how the filtered
    // lists are checked.
    struct Case {
        const char* name;
        bool tacetFirst;            // the shot has filtered samples before the dialog
        std::vector<Step> dialog;   // what the user does
        bool filteredAfter;         // the shot shows filtered samples afterwards
        int expectedFiltering;      // 0 as before, 1 one low-pass of the samples, 2 two in a row
    };
    // Filled by the caution steps of the refusal case and checked once the loop has run.
    QString firstCaution, secondCaution;
    std::vector<Case> cases;
    // After the first apply, applyToFiltered makes the filtered output the next input, so the
    // second apply low-passes it again: two passes in a row.
    cases.push_back({"filtered data filters again", false,
                     {inDialog([](doFilteringDialog* d) {
                          applyLowPass(d, 100, 2);
                          d->ui->applyToFiltered->click();
                          EXPECT_TRUE(d->useFilteredInput);
                          applyLowPass(d, 100, 2);
                      }),
                      pressOk()},
                     true, 2});
    // Order 0 brings the first caution. The high-pass is then applied with its cut-off left
    // untouched, and the expected text is the cut-off refusal.
    cases.push_back({"order 0 and the 0 Hz high-pass are refused", false,
                     {inDialog([](doFilteringDialog* d) { applyLowPass(d, 100, 0); }), caution(&firstCaution),
                      inDialog([](doFilteringDialog* d) {
                          checkBox(d->ui->lowPassCBox, false);
                          checkBox(d->ui->hiPassCBox, true);
                          d->ui->hiPassOrder->setValue(2);
                          d->ui->button_apply_filter->click();
                      }),
                      caution(&secondCaution), pressOk()},
                     false, 0});
    // Cancel after applying must leave the filtered lists as they were before the dialog: empty
    // here.
    cases.push_back({"cancel after filtering a shot without filtered samples", false,
                     {inDialog([](doFilteringDialog* d) { applyLowPass(d, 100, 2); }), pressCancel()}, false, 0});
    // Here Tacet's filtered samples were there first, and Cancel must keep them unchanged with the
    // flag still set.
    cases.push_back({"cancel after filtering a shot with filtered samples", true,
                     {inDialog([](doFilteringDialog* d) { applyLowPass(d, 100, 2); }), pressCancel()}, true, 0});
    cases.push_back({"OK without filtering", false, {pressOk()}, false, 0});

    window->settings.showAllTraces = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case moves to the next shot, so none sees the filtered data of an earlier case.
        trigger(window->ui->actionNext_file);
        TraceSet& set = doc().traceSets[size_t(window->currentShot)];
        // Tacet gives the shot filtered samples before the dialog opens.
        if (c.tacetFirst)
            trigger(window->ui->actionApply_Tacet);
        const auto before = filteredOf(set);
        triggerWith(window->ui->actionFilter, c.dialog);

        EXPECT_EQ(set.hasFiltered, c.filteredAfter);
        EXPECT_EQ(window->ui->show_filtered_cb->isChecked(), c.filteredAfter);
        EXPECT_EQ(window->ui->show_filtered_cb->isEnabled(), c.filteredAfter);
        EXPECT_EQ(window->ui->widget_3->showFiltered, c.filteredAfter);
        // The same highest line as in the first test; every shot of the survey is taken to share
        // its sampling.
        const double maxFrequency = 4095.0 * 16000.0 / 8192.0;
        for (size_t i = 0; i < set.traceSet.size(); ++i) {
            const SeismicTrace& trace = set.traceSet[i];
            // For 0, each list must equal the snapshot, and the loop below then runs no passes.
            if (c.expectedFiltering == 0)
                ASSERT_EQ(trace.filtered, before[i]) << "trace " << i;
            std::vector<double> expected = trace.samples;
            // Each pass filters the previous output, matching the two applies of the first case.
            for (int n = 0; n < c.expectedFiltering; ++n)
                expected = lowPassed(expected, 2, 100 / (2 * maxFrequency));
            if (c.expectedFiltering > 0)
                ASSERT_EQ(trace.filtered, expected) << "trace " << i;
        }
    }
    // Checked after the loop because both texts are filled only by the refusal case.
    EXPECT_EQ(firstCaution, "No filter applied. Filter order must be greater then 0.");
    EXPECT_TRUE(secondCaution.startsWith("No filter applied. The cut-off frequency must be greater than 0 Hz"))
        << secondCaution.toStdString();
}

// Trace 0 has 100 zero samples and the three sines have 1024. All are padded to 1024, so the short
// first trace does not set the length.
TEST(FilteringDialog, OnBinSinesAddUpToHalfTheirAmplitudeTimesTheirCount)
{
    // A short first trace must not shorten the sum: every trace is padded to
    // the power of two of the longest.
    TomoDocument doc;
    TraceSet set;
    SeismicTrace first;
    first.waveType = 3;
    first.sampleInterval = 0.001;
    first.samples.assign(100, 0.0);
    set.traceSet.push_back(first);
    // At 1000 Hz and N = 1024, bin 64 is 64 × 1000 / 1024 = 62.5 Hz, a whole number of cycles, so
    // the sine puts all its energy on that one line.
    const int T = 3, bin = 64, N = 1024;
    const double A = 2.5;
    for (int t = 0; t < T; ++t) {  // T equal sines
        SeismicTrace trace = first;
        trace.samples.resize(N);
        for (int i = 0; i < N; ++i)
            trace.samples[size_t(i)] = A * std::sin(2 * M_PI * bin * i / N);
        set.traceSet.push_back(trace);
    }
    doc.traceSets.push_back(set);
    // The dialog is constructed on a travel-time record with one pick slot per trace, for trace
    // set 0.
    TravelTimeRecord shot;
    shot.traceSetID = 0;
    shot.ttMisurati.assign(set.traceSet.size(), 0.0);
    doc.ttArray.push_back(shot);

    doFilteringDialog dialog(&doc, 0);
    const ChartLine& original = dialog.ui->spectrumWidget->lines.at("Original");
    // Lines are spaced 0.9765625 Hz apart. Those below 350 Hz are k = 0 to 358, which is 359
    // lines; the highest line overall is 511 × 1000 / 1024 = 499.0234375 Hz.
    EXPECT_EQ(original.points.size(), 359u) << "lines of 1000/1024 Hz below 350 Hz";
    EXPECT_DOUBLE_EQ(dialog.maxFrequency, 499.0234375);
    for (const auto& [f, a] : original.points) {
        // 62.5 is exact in binary, so == matches the sine's line. Lines within 1 Hz of it are
        // skipped, and every other line must be near zero.
        if (f == bin * 1000.0 / N)
            EXPECT_NEAR(a, T * A / 2, 1e-9);
        else if (std::abs(f - bin * 1000.0 / N) > 1.0)
            EXPECT_NEAR(a, 0.0, 1e-9) << f;
    }
}

// 0.002 s gives 500 Hz; 512 samples need no padding. The highest line is 255 × 500 / 512 =
// 249.0234375 Hz, below the 300 Hz cut-off.
TEST(FilteringDialog, CutOffAtHalfTheSamplingRateIsRefused)
{
    // 500 Hz sampling: the highest spectrum line is just below 250 Hz, so a
    // 300 Hz low-pass (still inside the spin box) cannot be built.
    TomoDocument doc;
    TraceSet set;
    SeismicTrace trace;
    trace.waveType = 3;
    trace.sampleInterval = 0.002;
    for (int i = 0; i < 512; ++i)
        trace.samples.push_back(std::sin(0.3 * i));
    set.traceSet.assign(2, trace);
    doc.traceSets.push_back(set);
    TravelTimeRecord shot;
    shot.ttMisurati.assign(2, 0.0);
    doc.ttArray.push_back(shot);

    doFilteringDialog dialog(&doc, 0);
    QString text;
    {
        // The dialog is not run through triggerWith, so a ModalScript in this scope answers the
        // caution raised during the click. finished() checks that its one step was used.
        ModalScript script({caution(&text)});
        testing::internal::CaptureStdout();
        applyLowPass(&dialog, 300, 2);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(text.startsWith("No filter applied. The cut-off frequency must be greater than 0 Hz and less than 249"))
        << text.toStdString();
    // After the refusal nothing is written: the traces have no filtered lists, the dialog is not
    // marked applied, and no "Filtered" line exists.
    for (const SeismicTrace& t : doc.traceSets[0].traceSet)
        EXPECT_TRUE(t.filtered.empty());
    EXPECT_FALSE(dialog.filterApplied);
    EXPECT_FALSE(dialog.ui->displayFiltered->isEnabled());
    EXPECT_EQ(dialog.ui->spectrumWidget->lines.count("Filtered"), 0u);
}

TEST(Chart2DViewer, ResultCodesOfAddAndHide)
{
    Chart2DViewer chart;
    testing::internal::CaptureStderr();
    // The braced initializers run left to right, so each call sees the effect of the one before:
    // "a" exists by the time the duplicate is tried.
    const struct {
        const char* what;
        int result;
        int expected;
    } cases[] = {
        {"new line", chart.addLine("a", {1, 2}, {3, 4}, Qt::black), Chart2DViewer::Done},
        {"name taken", chart.addLine("a", {1}, {3}, Qt::red), Chart2DViewer::LineExists},
        {"x and y differ", chart.addLine("b", {1, 2}, {3}, Qt::red), Chart2DViewer::SizeMismatch},
        {"hide unknown", chart.hideLine("b"), Chart2DViewer::NoSuchLine},
        {"hide stored, not shown", chart.hideLine("a"), Chart2DViewer::Done},
    };
    // Each refusal also writes a message to stderr, checked here by its text.
    const std::string err = testing::internal::GetCapturedStderr();
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_NE(err.find("Line a already exists "), std::string::npos);
    EXPECT_NE(err.find("Cannot create line b because x and y vectors have different size. "), std::string::npos);
    EXPECT_NE(err.find("Line b does not exist "), std::string::npos);
    EXPECT_EQ(chart.lines.at("a").points.size(), 2u) << "the taken name keeps its line";

    // Points are kept sorted by x, and equal x values stay in insertion order: (1, 1) from the
    // second pair comes before (1, 3) from the fourth.
    chart.addLine("c", {3, 1, 2, 1}, {0, 1, 2, 3}, Qt::red);
    const std::multimap<double, double> sorted = {{1, 1}, {1, 3}, {2, 2}, {3, 0}};
    EXPECT_EQ(chart.lines.at("c").points, sorted) << "drawn in increasing x, equal x kept";
    testing::internal::CaptureStdout();
    // Shows every stored line, in name order, including "a", which was only stored.
    chart.showAllLines();
    EXPECT_EQ(chart.shownLines, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(chart.hideLine("c"), Chart2DViewer::Done);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(chart.shownLines, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(chart.lines.count("c")) << "a hidden line stays stored";
}
