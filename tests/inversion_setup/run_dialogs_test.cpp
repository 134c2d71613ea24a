// The run and progress dialogs as the inversion run uses them.
#include <gtest/gtest.h>

#include "ui_progresstomography_dialog.h"
#include "ui_runtomography_dialog.h"

#include "document/tomodocument.h"
#include "views/progresstomography_dialog.h"
#include "views/runtomography_dialog.h"

#include "common/shown_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <vector>

namespace {

// Fills the dialog as the run command does from a document with a grid of the given cell side.
void fillFromDocument(runTomography_Dialog& d, const TomoDocument& doc, double cellSize)
{
    // Only the velocity range, relaxation, smoothing and cell side come from the document. The
    // iteration counts and the smoothing type stay as the dialog starts, which is why the defaults
    // test expects 10, 20 and type 3 after OK.
    d.setVelocityRange(int(doc.minVelocity), int(doc.maxVelocity));
    d.setRelaxationFactor(doc.relaxationFactor);
    d.setSmoothing(doc.smoothingParameter);
    d.setCellSize(cellSize);
}

// Clicks the standard button itself, so the dialog's own accept or reject handling runs as after a
// mouse click. The button must be in the box, since a missing one gives a null pointer.
void click(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    box->button(which)->click();
}

}  // namespace

TEST(RunDialog, DefaultsFromAFreshDocument)
{
    runTomography_Dialog d;
    EXPECT_EQ(d.windowTitle(), "Tomography Settings");
    ASSERT_EQ(d.ui->typeOfSmoothingCBox->count(), 4);
    EXPECT_EQ(d.ui->typeOfSmoothingCBox->itemText(0), "Uniform weighted smoothing");
    EXPECT_EQ(d.ui->typeOfSmoothingCBox->itemText(3), "Ray based smoothing");

    TomoDocument fresh;
    fillFromDocument(d, fresh, 0.0);
    // The label is smoothing times cell side, so a cell side of 0 reads 0 m whatever the
    // smoothing.
    EXPECT_EQ(d.ui->label_8->text(), "0 m");
    click(d.ui->buttonBox, QDialogButtonBox::Ok);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The members are written on OK. Smoothing type 3 is the fourth item, Ray based smoothing, and
    // 250 and 3500 m/s come from the fresh document.
    EXPECT_EQ(d.extIter, 10);
    EXPECT_EQ(d.solvIter, 20);
    EXPECT_EQ(d.smoothing, 4);
    EXPECT_EQ(d.smoothingType, 3);
    EXPECT_EQ(d.minVelocity, 250.0);
    EXPECT_EQ(d.maxVelocity, 3500.0);
    EXPECT_DOUBLE_EQ(d.relaxation, 0.80);
    EXPECT_FALSE(d.singleThread);
    EXPECT_FALSE(d.symmetricSmoothing);
    EXPECT_FALSE(d.horizontalLayering);
}

TEST(RunDialog, VelocityRangeShowsExactlyWhatIsSet)
{
    struct Case {
        int min, max, shownMin, shownMax;
    };
    // setVelocityRange shows the crossed pair 4000 over 3000 unchanged, unlike setValue on a
    // single field below, and leaves the correction to OK.
    const Case cases[] = {
        {250, 3500, 250, 3500}, {4000, 5000, 4000, 5000}, {100, 200, 100, 200},
        {3600, 3600, 3600, 3600}, {1200, 9000, 1200, 9000},
        {4000, 3000, 4000, 3000},  // not a range: corrected when OK is pressed
    };
    for (const Case& c : cases) {
        runTomography_Dialog d;
        d.setVelocityRange(c.min, c.max);
        EXPECT_EQ(d.ui->minVelEdit->value(), c.shownMin) << c.min << ".." << c.max;
        EXPECT_EQ(d.ui->maxVelEdit->value(), c.shownMax) << c.min << ".." << c.max;
    }
}

TEST(RunDialog, FieldsKeepEachOtherInOrder)
{
    runTomography_Dialog d;
    // Each field's setValue is held by the other. A minimum of 4000 is capped at the maximum 3500,
    // and a maximum of 100 is raised to the minimum 250.
    d.ui->minVelEdit->setValue(4000);
    EXPECT_EQ(d.ui->minVelEdit->value(), 3500);
    d.ui->minVelEdit->setValue(250);
    d.ui->maxVelEdit->setValue(100);
    EXPECT_EQ(d.ui->maxVelEdit->value(), 250);

    // Turning horizontal layering on clears symmetric smoothing, but turning symmetric smoothing
    // on afterwards leaves layering checked, so both can end up on.
    d.ui->symmetricSmoothCBox->setChecked(true);
    d.ui->horizontal_layer_checkBox->setChecked(true);
    EXPECT_FALSE(d.ui->symmetricSmoothCBox->isChecked());
    d.ui->symmetricSmoothCBox->setChecked(true);
    EXPECT_TRUE(d.ui->horizontal_layer_checkBox->isChecked());
    EXPECT_TRUE(d.ui->symmetricSmoothCBox->isChecked());

    // The label follows smooth_Edit as it changes: 4 × 0.5 m gives 2 m, then 6 × 0.5 m gives 3 m.
    d.setCellSize(0.5);
    d.setSmoothing(4);
    EXPECT_EQ(d.ui->label_8->text(), "2 m");
    d.ui->smooth_Edit->setValue(6);
    EXPECT_EQ(d.ui->label_8->text(), "3 m");
}

// A crossed range set from outside is not used: OK raises the maximum to
// the minimum and leaves the dialog open on it.
TEST(RunDialog, OkOnACrossedRangeShowsTheCorrection)
{
    runTomography_Dialog d;
    d.setVelocityRange(4000, 3000);
    d.show();
    // The first OK does not close the dialog. It raises the maximum 3000 to the minimum 4000,
    // shows the note and stays visible, and only the second OK accepts the corrected pair.
    click(d.ui->buttonBox, QDialogButtonBox::Ok);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.ui->maxVelEdit->value(), 4000);
    EXPECT_TRUE(d.velocityNote->isVisible());
    EXPECT_EQ(d.velocityNote->text(), "The maximum velocity 3000 m/s was below the minimum:\nit is set to 4000 m/s.");
    click(d.ui->buttonBox, QDialogButtonBox::Ok);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.minVelocity, 4000.0);
    EXPECT_EQ(d.maxVelocity, 4000.0);
}

// Shows the dialog and waits until it is the active window, where the
// user's keys go. Other test programs share the X server and may take the
// focus meanwhile: the dialog asks for it again until it has it.
[[nodiscard]] bool showActive(QDialog& d)
{
    d.show();
    // qWaitFor processes events between calls of the lambda until it returns true or kWaitLimitMs
    // passes; in the second case the false result makes the caller fail.
    return QTest::qWaitFor(
        [&] {
            if (!d.isActiveWindow())
                d.activateWindow();
            return d.isActiveWindow();
        },
        kWaitLimitMs);
}

// Velocities typed as the user types them: select the field, type the
// digits, press Enter. The pair is checked once, when the typing ends.
TEST(RunDialog, TypedVelocitiesAreCheckedWhenTheEditingEnds)
{
    struct Case {
        const char* name;
        int min, max;
        bool intoMaximum;
        QString typed;
        int shownMin, shownMax;
        bool acceptedAtOnce;  // otherwise the correction is shown first
    };
    // In the last two cases the typed value crosses the pair. A maximum of 100 against a minimum
    // of 3000 becomes 3000, and a minimum of 4000 against a maximum of 3500 becomes 3500.
    const Case cases[] = {
        {"a maximum of 4000", 250, 3500, true, "4000", 250, 4000, true},
        {"a maximum of 3500", 250, 9000, true, "3500", 250, 3500, true},
        {"a minimum of 1200", 250, 3500, false, "1200", 1200, 3500, true},
        {"a maximum below the minimum", 3000, 3500, true, "100", 3000, 3000, false},
        {"a minimum above the maximum", 250, 3500, false, "4000", 3500, 3500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runTomography_Dialog d;
        d.setVelocityRange(c.min, c.max);
        ASSERT_TRUE(showActive(d)) << "the dialog never became active";
        QSpinBox* field = c.intoMaximum ? d.ui->maxVelEdit : d.ui->minVelEdit;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        // Until the editing ends, the field keeps the typed text even when it crosses the other
        // field, such as 100 under a minimum of 3000.
        EXPECT_EQ(field->cleanText(), c.typed) << "the typed digits are shown as typed";
        // Return ends the editing. When nothing needs correcting it also accepts the dialog, as
        // the checks after the if expect.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(d.ui->minVelEdit->value(), c.shownMin);
        EXPECT_EQ(d.ui->maxVelEdit->value(), c.shownMax);
        if (!c.acceptedAtOnce) {
            // The corrected value is on screen, in the field that holds the focus.
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), field);
            EXPECT_EQ(field->cleanText(), QString::number(c.intoMaximum ? c.shownMax : c.shownMin));
            // A second Return on the corrected value finds nothing left to correct and accepts.
            QTest::keyClick(field, Qt::Key_Return);
        }
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.minVelocity, double(c.shownMin));
        EXPECT_EQ(d.maxVelocity, double(c.shownMax));
    }
}

// A correction made on the way to another field is seen there: OK then
// takes the values at once.
TEST(RunDialog, ACorrectionSeenOnTheWayToAnotherFieldDoesNotHoldOk)
{
    runTomography_Dialog d;
    d.setVelocityRange(3000, 3500);
    ASSERT_TRUE(showActive(d)) << "the dialog never became active";
    d.ui->maxVelEdit->setFocus();
    d.ui->maxVelEdit->selectAll();
    QTest::keyClicks(d.ui->maxVelEdit, "100");
    // Tab ends the editing by moving the focus, so 100 is corrected to 3000 and shown here. The OK
    // below then accepts at the first click, unlike the crossed range set from outside, where OK
    // itself found the crossing.
    QTest::keyClick(d.ui->maxVelEdit, Qt::Key_Tab);
    EXPECT_EQ(d.ui->maxVelEdit->value(), 3000);
    click(d.ui->buttonBox, QDialogButtonBox::Ok);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.maxVelocity, 3000.0);
}

// Numbers that feed the run are finite: "inf" and "nan" cannot be typed
// into any of its fields.
TEST(RunDialog, FieldsRefuseInfiniteAndNotANumber)
{
    runTomography_Dialog d;
    fillFromDocument(d, TomoDocument(), 0.5);
    ASSERT_TRUE(showActive(d)) << "the dialog never became active";
    const std::vector<QAbstractSpinBox*> fields = {d.ui->extIter_edit, d.ui->solvIter_Edit, d.ui->RelaxSpinBox,
                                                   d.ui->smooth_Edit,  d.ui->minVelEdit,    d.ui->maxVelEdit};
    // 1e999 is in the list because it lies beyond the largest double. Each string is typed over
    // the whole text and left with Tab, so the field's end-of-editing check runs.
    for (QAbstractSpinBox* field : fields)
        for (const char* typed : {"inf", "nan", "-inf", "1e999"}) {
            SCOPED_TRACE(field->objectName().toStdString() + " " + typed);
            const QString before = field->text();
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Tab);
            const QString shown = field->text();
            EXPECT_FALSE(shown.contains("inf", Qt::CaseInsensitive) || shown.contains("nan", Qt::CaseInsensitive))
                << shown.toStdString();
        }
    // After all the refused typing the fields still hold usable values, so OK accepts and the
    // three double members read from them are finite.
    click(d.ui->buttonBox, QDialogButtonBox::Ok);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    for (double value : {d.relaxation, d.minVelocity, d.maxVelocity})
        EXPECT_TRUE(std::isfinite(value)) << value;
}

TEST(RunDialog, CancelLeavesTheMembersAsInitialised)
{
    runTomography_Dialog d;
    d.setVelocityRange(300, 4000);
    d.ui->extIter_edit->setValue(3);
    d.ui->checkBox->setChecked(true);
    // Cancel leaves every member at its constructed value despite the changed fields: extIter and
    // maxVelocity at 0, relaxation at 0.8 and cellSize at 0.5.
    click(d.ui->buttonBox, QDialogButtonBox::Cancel);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.extIter, 0);
    EXPECT_EQ(d.maxVelocity, 0.0);
    EXPECT_DOUBLE_EQ(d.relaxation, 0.8);
    EXPECT_DOUBLE_EQ(d.cellSize, 0.5);
    EXPECT_FALSE(d.singleThread);
}

TEST(ProgressDialog, BarAndListFollowTheCompletedIterations)
{
    struct Case {
        int iterations;
        std::vector<int> bar;
    };
    // The bar shows the whole percent of iterations done, truncated: with 3 iterations, 1 done
    // gives 33 and 2 done give 66, not 67.
    for (const Case& c : {Case{4, {25, 50, 75, 100}}, Case{3, {33, 66, 100}}}) {
        ProgressTomography_Dialog d;
        EXPECT_EQ(d.windowTitle(), "Running tomography ...");
        d.setIterations(c.iterations);
        EXPECT_EQ(d.ui->progressBar->value(), 0);
        d.show();
        std::string lines;
        for (int i = 0; i < c.iterations; ++i) {
            d.done += 1;
            // Each call appends one line for the current count in done, both to logText and to the
            // text browser.
            d.appendIterationLog();
            d.updateProgress();
            EXPECT_EQ(d.ui->progressBar->value(), c.bar[std::size_t(i)]) << c.iterations << " iterations";
            lines += "Completed iteration " + std::to_string(i + 1) + "\n";
        }
        EXPECT_EQ(d.logText, lines);
        EXPECT_EQ(d.ui->textBrowser->toPlainText().toStdString(), lines);
    }
}

TEST(ProgressDialog, OnlyCancelAsksToStop)
{
    struct Case {
        const char* what;
        std::function<void(ProgressTomography_Dialog&)> close;
        int stops;
    };
    const Case cases[] = {
        {"Cancel", [](ProgressTomography_Dialog& d) { click(d.ui->buttonBox, QDialogButtonBox::Cancel); }, 1},
        {"OK", [](ProgressTomography_Dialog& d) { click(d.ui->buttonBox, QDialogButtonBox::Ok); }, 0},
        {"Escape",
         [](ProgressTomography_Dialog& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         },
         0},
        {"close", [](ProgressTomography_Dialog& d) { d.close(); }, 0},
    };
    for (const Case& c : cases) {
        ProgressTomography_Dialog d;
        int stops = 0;
        // Only the Cancel button emits stopped; OK, Escape and close hide the dialog without it.
        QObject::connect(&d, &ProgressTomography_Dialog::stopped, [&stops] { ++stops; });
        d.setIterations(2);
        d.show();
        QApplication::processEvents();
        c.close(d);
        EXPECT_FALSE(d.isVisible()) << c.what;
        EXPECT_EQ(stops, c.stops) << c.what;

        // Hidden, it still counts.
        d.done = 1;
        // With 1 of 2 iterations done the bar shows 50, and these updates emit no further stopped.
        d.appendIterationLog();
        d.updateProgress();
        EXPECT_EQ(d.ui->progressBar->value(), 50) << c.what;
        EXPECT_EQ(d.logText, "Completed iteration 1\n") << c.what;
        EXPECT_EQ(stops, c.stops) << c.what;
    }
}

TEST(ProgressDialog, NoIterationsLeaveTheBarAlone)
{
    ProgressTomography_Dialog d;
    d.setIterations(0);
    d.done = 1;
    // With zero iterations the bar stays at 0, even though one iteration is counted as done.
    d.updateProgress();
    EXPECT_EQ(d.ui->progressBar->value(), 0);
}

// The shots traced move the bar within the iteration under way, never back,
// and never to the iteration's end before it is complete.
TEST(ProgressDialog, TracingMovesTheBarWithinTheIterationAndNeverBack)
{
    ProgressTomography_Dialog d;
    d.setIterations(4);
    d.showTracing("Tracing the starting model: shot 2 of 9", 0.0);
    EXPECT_EQ(d.ui->tracingLabel->text(), "Tracing the starting model: shot 2 of 9");
    EXPECT_EQ(d.ui->progressBar->value(), 0);
    // While iteration 1 is under way, with done at 0, each of the 4 iterations is worth 25.
    // Tracing 6/9 of it gives 25 × 6/9 ≈ 16.7, shown as 16.
    d.showTracing("Iteration 1, trial model 1: shot 6 of 9", 6.0 / 9.0);
    EXPECT_EQ(d.ui->progressBar->value(), 16);
    // The next trial model starts again at shot 1, and 25 × 1/9 ≈ 2.8 would move the bar back, so
    // it stays at 16.
    d.showTracing("Iteration 1, trial model 2: shot 1 of 9", 1.0 / 9.0);
    EXPECT_EQ(d.ui->progressBar->value(), 16);
    // Even with every shot traced the bar stops at 24, one short of the iteration's end at 25,
    // until done is raised.
    d.showTracing("Iteration 1, trial model 2: shot 9 of 9", 1.0);
    EXPECT_EQ(d.ui->progressBar->value(), 24);
    d.done += 1;
    // within is set back to 0 as done is raised, so the bar shows exactly 1 of 4 iterations, 25.
    d.within = 0.0;
    d.updateProgress();
    EXPECT_EQ(d.ui->progressBar->value(), 25);
    // showRunEnd fills the bar to 100 whatever iterations remain, and clears the tracing line.
    d.showRunEnd("Stopped after 1 iterations: all steps done.");
    EXPECT_EQ(d.ui->progressBar->value(), 100);
    EXPECT_TRUE(d.ui->tracingLabel->text().isEmpty());
}
