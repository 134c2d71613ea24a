// The attenuation commands through the real main window on the field line
// (nine shots, hand picks on shots 101, 108 and 109): the switch, amplitude
// sampling, the signal frequency, the window editing mode and the tolerance.
#include "common/mainwindow_fixture.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"
#include "ui_set_uncertainty_dialog.h"
#include "ui_setfreqdialog.h"

#include "common/field_survey.h"
#include "document/logger.h"
#include "common/dialog_buttons.h"
#include "views/selectamplitudewindowdialog.h"
#include "views/set_uncertainty_dialog.h"
#include "views/setfreqdialog.h"
#include "common/modal_script.h"
#include "document/otte_writer.h"
#include "tomography/inversion_run.h"
#include "tomography/pick_uncertainty.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <cmath>

namespace {

// What a triggered action opened: the windows ModalScript saw, in order, and how many it met
// without a scripted answer.
struct Modals {
    std::vector<ModalScript::Seen> seen;
    int unexpected = 0;
};

// Triggers the action and answers the modal windows it opens, in order.
Modals trigger(QAction* action, std::vector<ModalScript::Answer> answers)
{
    // The script is in place before the action runs, so modal windows opened during trigger() are
    // answered in the given order.
    ModalScript script(std::move(answers));
    action->trigger();
    return {script.seen(), script.unexpected()};
}

// Answers the amplitude window dialog with `ms` (after noting what it proposed).
ModalScript::Answer answerWindow(double ms, double* proposed = nullptr)
{
    // proposed is read before setWindowSize overwrites the field, so it holds the dialog's own
    // proposal.
    return withDialog<selectAmplitudeWindowDialog>([=](selectAmplitudeWindowDialog* d) {
        if (proposed)
            *proposed = d->getWindowSize();
        d->setWindowSize(ms);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

ModalScript::Answer answerTolerance(const QString& text, QString* shown = nullptr)
{
    // shown gets the field's text as the dialog opened. The new text is set directly rather than
    // typed, so no key filtering applies to it.
    return withDialog<set_uncertainty_dialog>([=](set_uncertainty_dialog* d) {
        if (shown)
            *shown = d->ui->tolleranceEdit->text();
        d->ui->tolleranceEdit->setText(text);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// Counts non-overlapping occurrences: each search resumes after the end of the previous match, so
// "aa" occurs twice in "aaaa".
int countOf(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++n;
    return n;
}

// Pixels that differ between two grabs, as the rows they span in one column.
std::pair<int, int> changedRows(const QImage& a, const QImage& b, int x)
{
    // -1 in both halves means no row differs. Only rows present in both images are compared, and x
    // must lie inside both widths.
    int top = -1, bottom = -1;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        if (a.pixel(x, y) != b.pixel(x, y)) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    return {top, bottom};
}

class AttenuationCommands : public MainWindowTest {
protected:
    // Returns quietly when the base fixture skipped and fails when the field folder is missing. It
    // then loads shots 101 to 109 and the hand picks of three of them.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!field_survey::available())
            FAIL() << "field data missing at " << field_survey::folder();
        TomoDocument& doc = window->tomoDoc;
        QStringList files;
        for (int shot = 101; shot <= 109; ++shot)
            files << QString::fromStdString(field_survey::folder()) + QString::number(shot) + ".dat";
        // Loading is expected to return 0. Shots are then built from the trace headers and must
        // number nine.
        ASSERT_EQ(doc.loadSeismicFiles(files), 0);
        doc.buildShotsFromHeaders();
        ASSERT_EQ(doc.ttArray.size(), 9u);
        // Indices count from shot 101, so 0, 7 and 8 are shots 101, 108 and 109.
        for (const auto& [shot, name] : {std::pair{0u, "101"}, {7u, "108"}, {8u, "109"}})
            ASSERT_TRUE(field_survey::loadHandPicks(doc, shot, field_survey::folder() + name + ".txt"));
        window->setDocumentUiEnabled(true);
    }

    QAction* attenuationSwitch() { return window->ui->actionEnable_attenuation_processing; }

    // Tests count slot names and messages in this log to tell how often a slot ran.
    std::string log() const { return readFile(window->logFilePath); }

    // Every picked receiver holds a positive amplitude sampled in a window of
    // `ms`; every other receiver is marked -2.
    void expectSampledIn(double ms)
    {
        const TomoDocument& doc = window->tomoDoc;
        int picked = 0;
        for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
            const std::vector<double>& picks = doc.ttArray[s].ttMisurati;
            const AttenuationRecord& record = doc.att_array.at(s);
            ASSERT_EQ(record.measured_amplitude.size(), picks.size());
            for (std::size_t j = 0; j < picks.size(); ++j) {
                // A travel time above 0 marks a picked receiver; unpicked ones must carry -2
                // rather than an amplitude.
                if (picks[j] > 0.0) {
                    ++picked;
                    EXPECT_GT(record.measured_amplitude[j], 0.0) << "shot " << s << " receiver " << j;
                    EXPECT_EQ(record.sampling_window.at(j), ms) << "shot " << s << " receiver " << j;
                } else {
                    EXPECT_EQ(record.measured_amplitude[j], -2.0) << "shot " << s << " receiver " << j;
                }
            }
        }
        EXPECT_GT(picked, 40);  // three hand-picked shots of 24 receivers
        // The document's window must match the one every receiver was sampled with.
        EXPECT_EQ(doc.samplingWindowMs, ms);
    }

    // The three attenuation actions, both attenuation plots and the second tab of each tab widget
    // all follow the switch.
    void expectControlsEnabled(bool on)
    {
        const auto& ui = *window->ui;
        for (QAction* action : {ui.actionSample_amplitudes, ui.actionSet_sempling_window, ui.actionDefine_frequence})
            EXPECT_EQ(action->isEnabled(), on) << action->objectName().toStdString();
        EXPECT_EQ(ui.target_att_plot->isEnabled(), on);
        EXPECT_EQ(ui.plotAttPreview->isEnabled(), on);
        EXPECT_EQ(ui.tt_at_tabs->isTabEnabled(1), on);
        EXPECT_EQ(ui.tab_target_2->isTabEnabled(1), on);
    }
};

TEST_F(AttenuationCommands, SwitchOnProposesTheDocumentWindowAndSamplesThePickedTraces)
{
    expectControlsEnabled(false);
    const std::string switchSlot = "morvelian_MainWindows::on_actionEnable_attenuation_processing_changed";
    const std::string uiSwitch = "morvelian_MainWindows::set_attenuation_ui_enabled";
    // Counts taken before the trigger make the check independent of what SetUp already logged:
    // each slot must log exactly one more run.
    const int slotRuns = countOf(log(), switchSlot);
    const int uiRuns = countOf(log(), uiSwitch);
    double proposed = -1.0;
    // Switching on opens exactly one dialog, the window size; the proposal it shows must be 15,
    // and 15 is answered.
    Modals modals = trigger(attenuationSwitch(), {answerWindow(15.0, &proposed)});
    EXPECT_EQ(modals.unexpected, 0);
    ASSERT_EQ(modals.seen.size(), 1u);
    EXPECT_EQ(proposed, 15.0);

    const TomoDocument& doc = window->tomoDoc;
    expectSampledIn(15.0);
    EXPECT_TRUE(doc.has_attenuation);
    EXPECT_TRUE(doc.attenuation_enabled);
    // Sampling counts as a change to the document.
    EXPECT_TRUE(doc.modified);
    expectControlsEnabled(true);
    EXPECT_EQ(countOf(log(), switchSlot), slotRuns + 1);
    EXPECT_EQ(countOf(log(), uiSwitch), uiRuns + 1);

    // Off keeps the amplitudes; on again has them already and asks nothing.
    const std::vector<AttenuationRecord> sampled = doc.att_array;
    // With an empty answer list, any modal opened here would show up in seen.
    modals = trigger(attenuationSwitch(), {});
    EXPECT_TRUE(modals.seen.empty());
    EXPECT_FALSE(doc.attenuation_enabled);
    expectControlsEnabled(false);
    modals = trigger(attenuationSwitch(), {});
    EXPECT_TRUE(modals.seen.empty());
    EXPECT_TRUE(doc.attenuation_enabled);
    expectControlsEnabled(true);
    for (std::size_t s = 0; s < sampled.size(); ++s)
        EXPECT_EQ(doc.att_array[s].measured_amplitude, sampled[s].measured_amplitude) << s;
}

// Cancel in the window dialog still turns attenuation on and enables its controls, but samples
// nothing and leaves the document unmodified.
TEST_F(AttenuationCommands, SwitchOnCancelledEnablesTheControlsAndSamplesNothing)
{
    const std::vector<double> before = window->tomoDoc.att_array[0].measured_amplitude;
    const Modals modals = trigger(attenuationSwitch(), {pressCancel()});
    EXPECT_EQ(modals.seen.size(), 1u);
    const TomoDocument& doc = window->tomoDoc;
    EXPECT_TRUE(doc.attenuation_enabled);
    EXPECT_FALSE(doc.has_attenuation);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(doc.att_array[0].measured_amplitude, before);
    expectControlsEnabled(true);
}

// The switch reacts to every change of its action: renaming it on a language
// switch, or refreshing the window for a new document, must not ask again.
TEST_F(AttenuationCommands, ActionRefreshesDoNotReopenTheSamplingDialog)
{
    // Reaches the state in which a dialog could reopen: the switch is on and no amplitudes are
    // held.
    trigger(attenuationSwitch(), {pressCancel()});
    ASSERT_TRUE(window->tomoDoc.attenuation_enabled);
    ASSERT_FALSE(window->tomoDoc.has_attenuation);

    // Looks up English in the window's language list; switching to it re-runs the translation of
    // the window's actions.
    int english = -1;
    for (std::size_t i = 0; i < window->languages.size(); ++i)
        if (window->languages[i].first == "en")
            english = int(i);
    ASSERT_GE(english, 0);
    // An empty script: any window opened from here on is recorded as seen or unexpected.
    ModalScript quiet({});
    ASSERT_TRUE(window->switchLanguage(english));
    EXPECT_TRUE(quiet.seen().empty());
    EXPECT_TRUE(window->tomoDoc.attenuation_enabled);

    // A fresh document of the same line, attenuation off: the refresh turns
    // the switch off without a dialog.
    TomoDocument fresh(window->logger);
    // The fresh document carries the traces, shots, attenuation records and geophone strings, but
    // none of the current document's attenuation flags.
    fresh.traceSets = window->tomoDoc.traceSets;
    fresh.ttArray = window->tomoDoc.ttArray;
    fresh.att_array = window->tomoDoc.att_array;
    fresh.goephonesStringSet = window->tomoDoc.goephonesStringSet;
    // The UI is disabled around the assignment and enabled again afterwards; processEvents lets
    // any queued reaction run before the checks.
    window->setDocumentUiEnabled(false);
    window->tomoDoc = fresh;
    window->setDocumentUiEnabled(true);
    QApplication::processEvents();
    EXPECT_TRUE(quiet.seen().empty());
    EXPECT_EQ(quiet.unexpected(), 0);
    EXPECT_FALSE(attenuationSwitch()->isChecked());
    EXPECT_FALSE(window->tomoDoc.attenuation_enabled);
    expectControlsEnabled(false);
}

TEST_F(AttenuationCommands, SamplingAlwaysProposesTwentyFiveMillisecondsAndLogsTheWindow)
{
    // Because the document already holds amplitudes, the switch opens no dialog.
    window->tomoDoc.has_attenuation = true;  // as after loading: the switch asks nothing
    ASSERT_TRUE(trigger(attenuationSwitch(), {}).seen.empty());
    // A stored 40 ms window shows that sampling proposes 25 regardless of the document's window.
    window->tomoDoc.samplingWindowMs = 40.0;

    double proposed = -1.0;
    Modals modals = trigger(window->ui->actionSample_amplitudes, {answerWindow(25.0, &proposed)});
    EXPECT_EQ(modals.unexpected, 0);
    EXPECT_EQ(proposed, 25.0);
    expectSampledIn(25.0);
    EXPECT_TRUE(window->tomoDoc.modified);
    const std::string text = log();
    EXPECT_EQ(countOf(text, "morvelian_MainWindows::on_actionSample_amplitudes_triggered"), 1);
    // The logged window uses six decimals, so 25 appears as 25.000000 in exactly one entry.
    EXPECT_EQ(countOf(text, "] Sampling window size:25.000000\n"), 1);

    // Cancel leaves the amplitudes of the last sampling.
    window->tomoDoc.modified = false;
    modals = trigger(window->ui->actionSample_amplitudes, {pressCancel()});
    EXPECT_EQ(modals.seen.size(), 1u);
    expectSampledIn(25.0);
    EXPECT_FALSE(window->tomoDoc.modified);
}

TEST_F(AttenuationCommands, EmptySamplingWindowGivesNoNaN)
{
    window->tomoDoc.has_attenuation = true;
    trigger(attenuationSwitch(), {});
    // A 0 ms window is accepted and logged, and none of the four stored vectors may hold a NaN or
    // an infinity afterwards.
    trigger(window->ui->actionSample_amplitudes, {answerWindow(0.0)});
    EXPECT_NE(log().find("Sampling window size:0.000000\n"), std::string::npos);
    const TomoDocument& doc = window->tomoDoc;
    for (std::size_t s = 0; s < doc.att_array.size(); ++s) {
        const AttenuationRecord& r = doc.att_array[s];
        for (const std::vector<double>* values : {&r.measured_amplitude, &r.attenuation, &r.freqs, &r.sampling_window})
            for (std::size_t j = 0; j < values->size(); ++j)
                EXPECT_TRUE(std::isfinite((*values)[j])) << "shot " << s << " receiver " << j;
    }
    EXPECT_EQ(doc.samplingWindowMs, 0.0);
    // The amplitude plot draws what is there.
    window->ui->tt_at_tabs->setCurrentIndex(1);
    EXPECT_FALSE(window->ui->plotAttPreview->grab().isNull());
}

// With shots but no loaded trace set (a survey read from travel-time files)
// there is nothing to sample: both commands warn and leave the flags alone.
TEST_F(AttenuationCommands, WithoutTracesBothCommandsWarnAndChangeNothing)
{
    // Runs once with the document unmodified and once modified, so a changed flag in either
    // direction is caught.
    for (const bool wasModified : {false, true}) {
        TomoDocument& doc = window->tomoDoc;
        // Without trace sets there is nothing to sample from. The switch is unchecked again so
        // each round starts with it off.
        doc.traceSets.clear();
        doc.modified = wasModified;
        doc.has_attenuation = false;
        attenuationSwitch()->setChecked(false);

        // The switch shows one warning mentioning "no", answered with OK. Attenuation is still
        // enabled, but nothing is sampled.
        Modals modals = trigger(attenuationSwitch(), {pressOk()});
        EXPECT_EQ(modals.unexpected, 0);
        ASSERT_EQ(modals.seen.size(), 1u);
        EXPECT_EQ(modals.seen[0].title, "Warning");
        EXPECT_TRUE(modals.seen[0].text.contains("no", Qt::CaseInsensitive));
        EXPECT_FALSE(doc.has_attenuation);
        EXPECT_EQ(doc.modified, wasModified);
        EXPECT_TRUE(doc.attenuation_enabled);

        // Reuses the loop flag to cover sampling both with and without stored amplitudes.
        doc.has_attenuation = wasModified;  // a project may hold amplitudes without traces
        modals = trigger(window->ui->actionSample_amplitudes, {pressOk()});
        ASSERT_EQ(modals.seen.size(), 1u);
        EXPECT_EQ(modals.seen[0].title, "Warning");
        EXPECT_EQ(doc.has_attenuation, wasModified);
        EXPECT_EQ(doc.modified, wasModified);
        // No sampling window was logged, so no sampling ran.
        EXPECT_EQ(countOf(log(), "Sampling window size:"), 0);
    }
}

TEST_F(AttenuationCommands, FrequencyDialogShowsTheStoredFrequencyAndKeepsTheAnswer)
{
    window->tomoDoc.has_attenuation = true;
    trigger(attenuationSwitch(), {});
    ASSERT_TRUE(window->ui->actionDefine_frequence->isEnabled());

    // A negative stored frequency shows the default 50 and takes 62.5. Cancel keeps 62.5, an empty
    // entry stores 0, and a stored 0 shows 50 with OK on 50 storing 50.
    const struct {
        double stored;
        const char* shown;
        const char* typed;  // nullptr: Cancel
        double after;
    } cases[] = {{-2.0, "50", "62.5", 62.5}, {62.5, "62.5", nullptr, 62.5}, {62.5, "62.5", "", 0.0},
                 {0.0, "50", "50", 50.0}};
    for (const auto& c : cases) {
        window->tomoDoc.Q_freq = c.stored;
        window->tomoDoc.modified = false;
        QString shown;
        const Modals modals = trigger(window->ui->actionDefine_frequence,
                                      {withDialog<SetFreqDialog>([&, c](SetFreqDialog* d) {
                                          shown = d->ui->freq_lineEdit->text();
                                          if (!c.typed) {
                                              pressButton(d, QDialogButtonBox::Cancel);
                                              return;
                                          }
                                          d->ui->freq_lineEdit->setText(c.typed);
                                          pressButton(d, QDialogButtonBox::Ok);
                                      })});
        EXPECT_EQ(modals.unexpected, 0);
        EXPECT_EQ(shown.toStdString(), c.shown) << c.stored;
        EXPECT_EQ(window->tomoDoc.Q_freq, c.after) << c.stored;
        // A changed frequency is kept with the project: closing must ask.
        EXPECT_EQ(window->tomoDoc.modified, c.after != c.stored) << c.stored;
    }
}

TEST_F(AttenuationCommands, WindowModeKeepsTheWindowsVisibleAndLocksTheirCheckBox)
{
    // Shown at 1400×1000 so the grabs below render the traces.
    ASSERT_TRUE(showOnScreen(*window, {1400, 1000})) << "the main window never appeared";
    window->on_actionNext_file_triggered();  // shot 101, hand picked
    trigger(attenuationSwitch(), {answerWindow(15.0)});
    // With the display checkbox off, no green window marks are drawn.
    window->ui->showSamplingWindCB->setChecked(false);
    drawTraces* view = window->ui->widget_3;
    // Counts pixels whose green exceeds both red and blue by more than 30, the colour the sampling
    // windows are drawn in.
    auto greenPixels = [&] {
        const QImage image = view->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.green() > c.red() + 30 && c.green() > c.blue() + 30;
            }
        return n;
    };
    EXPECT_EQ(greenPixels(), 0);

    // Window editing mode forces the windows visible: the box is disabled and picking is blocked,
    // whatever the box says.
    window->ui->actionSet_sempling_window->setChecked(true);
    EXPECT_FALSE(window->ui->showSamplingWindCB->isEnabled());
    EXPECT_TRUE(view->pickingBlocked);
    EXPECT_GT(greenPixels(), 100);  // windows and their end bars

    window->ui->actionSet_sempling_window->setChecked(false);
    // Leaving the mode lifts the forced disable. This is tested through WA_ForceDisabled rather
    // than isEnabled, which also depends on the parent widgets.
    EXPECT_FALSE(window->ui->showSamplingWindCB->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(view->pickingBlocked);
    EXPECT_EQ(greenPixels(), 0);  // the unchecked box has its say again
    window->ui->showSamplingWindCB->setChecked(true);
    EXPECT_GT(greenPixels(), 100);
    window->hide();
}

TEST_F(AttenuationCommands, ToleranceIsStoredAndDrawnAroundEveryPick)
{
    ASSERT_TRUE(showOnScreen(*window, {1400, 1000})) << "the main window never appeared";
    for (int i = 0; i < 6; ++i)
        window->on_actionZoomT_in_traces_triggered();  // taller rows: finer measure
    window->on_actionNext_file_triggered();  // shot 101
    QApplication::processEvents();

    // Nothing set yet: the dialog shows the figure a run would aim at, estimated from the picks.
    const double estimated = misfitTarget(window->tomoDoc).ms;
    ASSERT_GT(estimated, 0.0);
    // An entry that is no tolerance leaves the estimate an estimate.
    window->tomoDoc.modified = false;
    // None of these entries sets a tolerance or marks the document modified, and the estimate
    // stays as it was.
    for (const char* typed : {"-3", "inf", "nan"}) {
        trigger(window->ui->actionSet_travel_times_tollerance, {answerTolerance(typed)});
        EXPECT_FALSE(window->tomoDoc.uncertaintyGiven) << typed;
        EXPECT_FALSE(window->tomoDoc.modified) << typed;
        EXPECT_EQ(misfitTarget(window->tomoDoc).ms, estimated) << typed;
    }
    QString shown;
    Modals modals = trigger(window->ui->actionSet_travel_times_tollerance, {answerTolerance("3.5", &shown)});
    EXPECT_EQ(modals.unexpected, 0);
    // The dialog showed the estimate with six significant digits, as QString::number with 'g' and
    // 6 formats it.
    EXPECT_EQ(shown, QString::number(estimated, 'g', 6));
    EXPECT_EQ(window->tomoDoc.uncertainty, 3.5);
    EXPECT_TRUE(window->tomoDoc.modified);

    drawTraces* view = window->ui->widget_3;
    const TomoDocument& doc = window->tomoDoc;
    const SeismicTrace& trace = doc.traceSets[0].traceSet[12];
    const double pick = doc.ttArray[0].ttMisurati[12];
    ASSERT_GT(pick, 0.0);
    // The plot spans the view's height less yMargin over the trace's full duration in ms, so
    // pixelsPerMs converts ms to rows. The pick's row is counted from yMargin/2 after the trace
    // delay.
    const double plotHeight = view->height() - view->yMargin;
    const double pixelsPerMs = plotHeight / (double(trace.samples.size()) * trace.sampleInterval * 1000.0);
    const double pickRow = view->yMargin / 2 + (pick - trace.delay) * 1000.0 * pixelsPerMs;
    // 24 receiver columns share the width less xMargin. x lies in receiver 12's column, a sixth of
    // a column left of its centre.
    const double columnWidth = (view->width() - view->xMargin) / 24.0;
    const int x = int(view->xMargin / 2 + 12.5 * columnWidth - columnWidth / 6);

    // Grabs the view with and without the tolerance marks; only the marks differ in column x.
    window->ui->showUncertaintyCBox->setChecked(false);
    const QImage plain = view->grab().toImage();
    window->ui->showUncertaintyCBox->setChecked(true);
    const auto [top, bottom] = changedRows(plain, view->grab().toImage(), x);
    ASSERT_GE(top, 0);
    // 3.5 ms on each side of the pick spans 7 ms of rows, within 2 pixels, centred on the pick's
    // row.
    EXPECT_NEAR(bottom - top + 1, 7.0 * pixelsPerMs, 2.0) << "pixels per ms " << pixelsPerMs;
    EXPECT_NEAR((top + bottom) / 2.0, pickRow, 2.0);

    // Unusable entries keep 3.5 ms; text that is no number gives 0.
    const struct {
        const char* typed;
        double stored;
    } entries[] = {{"-3", 3.5}, {"inf", 3.5}, {"nan", 3.5}, {"abc", 0.0}};
    for (const auto& e : entries) {
        // Reset to 3.5 before each entry so every case starts from the same tolerance.
        window->tomoDoc.uncertainty = 3.5;
        trigger(window->ui->actionSet_travel_times_tollerance, {answerTolerance(e.typed)});
        EXPECT_EQ(window->tomoDoc.uncertainty, e.stored) << e.typed;
    }
    window->tomoDoc.uncertainty = 3.5;
    window->tomoDoc.modified = false;
    // Cancel changes neither the tolerance nor the modified flag.
    trigger(window->ui->actionSet_travel_times_tollerance, {pressCancel()});
    EXPECT_EQ(window->tomoDoc.uncertainty, 3.5);
    EXPECT_FALSE(window->tomoDoc.modified);
    window->hide();
}

// What the dialog showed: the figure and the note under it.
struct ToleranceShown {
    QString figure;
    QString note;
};

// Notes what the dialog shows, then types `typed` over the figure as a user
// does (nothing typed: the figure stays) and presses OK.
ModalScript::Answer typeTolerance(ToleranceShown* shown, const QString& typed = QString())
{
    // The figure and the note are read before any typing.
    return withDialog<set_uncertainty_dialog>([=](set_uncertainty_dialog* d) {
        shown->figure = d->ui->tolleranceEdit->text();
        shown->note = d->ui->noteLabel->text();
        // The default null QString leaves the field untouched. Otherwise Ctrl+A selects the figure
        // so the typed keys replace it.
        if (!typed.isNull()) {
            d->ui->tolleranceEdit->setFocus();
            QTest::keyClick(d->ui->tolleranceEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d->ui->tolleranceEdit, typed);
        }
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// The misfit an inversion of the document's picks stops at, read from a
// run's start on a copy over a coarse grid.
double runTarget(const TomoDocument& doc)
{
    // Works on a copy with no logger, so the test's document and log stay untouched, and the grid
    // is rebuilt from the copy's extent.
    TomoDocument copy = doc;
    copy.logger = nullptr;
    copy.clearGrid();
    const double length = copy.prepareGridExtent();
    // An extent of 100, for example, gives ceil(33.3) = 34 as the first argument.
    copy.buildGrid(int(std::ceil(length / 3.0)), 6, 3.0, 3);
    InversionSettings settings;
    settings.externalIterations = 1;
    settings.threads = 2;
    // Only start() runs, with one external iteration on two threads; targetMs is read from the
    // started run.
    InversionRun run(copy, settings);
    EXPECT_TRUE(run.start());
    return run.targetMs;
}

TEST_F(AttenuationCommands, ToleranceDialogShowsTheFigureTheRunAimsAtAndTheExchangeFileCarriesIt)
{
    TomoDocument& doc = window->tomoDoc;
    const double estimated = runTarget(doc);
    ASSERT_GT(estimated, 0.0);
    ASSERT_NE(estimated, doc.uncertainty) << "the estimate must differ from the default to tell them apart";

    ToleranceShown shown;
    Modals modals = trigger(window->ui->actionSet_travel_times_tollerance, {typeTolerance(&shown)});
    EXPECT_EQ(modals.unexpected, 0);
    // The shown figure is the run's target with six significant digits, and the note presents it
    // as an estimate.
    EXPECT_EQ(shown.figure, QString::number(estimated, 'g', 6));
    EXPECT_TRUE(shown.note.startsWith("Estimated from the picks")) << shown.note.toStdString();
    // OK on the estimate as shown sets nothing: the next run estimates again.
    EXPECT_FALSE(doc.uncertaintyGiven);
    EXPECT_FALSE(doc.modified);

    // Typing 0.8 sets the tolerance and flags it as given, and a run then aims at exactly 0.8.
    // Reopening the dialog shows 0.8 with a note that it was set.
    trigger(window->ui->actionSet_travel_times_tollerance, {typeTolerance(&shown, "0.8")});
    EXPECT_TRUE(doc.uncertaintyGiven);
    EXPECT_EQ(doc.uncertainty, 0.8);
    EXPECT_EQ(runTarget(doc), 0.8);
    trigger(window->ui->actionSet_travel_times_tollerance, {typeTolerance(&shown)});
    EXPECT_EQ(shown.figure, "0.8");
    EXPECT_TRUE(shown.note.startsWith("Set for this survey")) << shown.note.toStdString();

    // The exchange file carries it; the picks read back aim at it.
    const std::string path = home + "/picks.otte";
    // Exports the travel times to the test's home folder. The file must hold the line "uncertainty
    // 0.8", and a document loaded from it aims at 0.8 too.
    trigger(window->ui->actionExport_TravelTimes, {chooseFile(QString::fromStdString(path))});
    EXPECT_NE(readFile(path).find("\nuncertainty 0.8\n"), std::string::npos);
    TomoDocument read;
    ASSERT_EQ(read.loadTravelTimes(path), 0);
    EXPECT_EQ(runTarget(read), 0.8);

    // 0 hands the figure back to the picks.
    trigger(window->ui->actionSet_travel_times_tollerance, {typeTolerance(&shown, "0")});
    // After 0 the flag is cleared, runs aim at the estimate again, and the dialog shows the
    // estimate.
    EXPECT_FALSE(doc.uncertaintyGiven);
    EXPECT_EQ(runTarget(doc), estimated);
    trigger(window->ui->actionSet_travel_times_tollerance, {typeTolerance(&shown)});
    EXPECT_EQ(shown.figure, QString::number(estimated, 'g', 6));
}

}  // namespace
