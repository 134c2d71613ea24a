#pragma once
// The inversion run through the real main window: a field survey made the
// way a user makes it (New, geometry, grid) or loaded straight into the
// document, picked automatically, and the run command driven with its run
// dialog, progress dialog and summary box answered in code.

#include "common/mainwindow_fixture.h"
#include "common/dialog_buttons.h"
#include "common/shown_window.h"
#include "shell/new_survey_support.h"

#include "ui_griddialog.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_runtomography_dialog.h"

#include "common/field_survey.h"
#include "geometry/dialogsetgeometry.h"
#include "tomography/tomogrid.h"
#include "views/griddialog.h"
#include "views/progresstomography_dialog.h"
#include "views/runtomography_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <functional>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace inversion_run {

// Root mean square of picks > 0 against the computed times, s; NaN without picks.
inline double ownRmse(const TomoDocument& doc)
{
    double squares = 0.0;
    int n = 0;
    for (const TravelTimeRecord& record : doc.ttArray)
        for (std::size_t k = 0; k < record.ttMisurati.size(); ++k)
            if (record.ttMisurati[k] > 0.0) {
                const double d = record.ttMisurati[k] - record.ttCalcolati.at(k);
                squares += d * d;
                ++n;
            }
    return n ? std::sqrt(squares / n) : NAN;
}

// A number as the summary prints it: general form, 6 significant digits.
inline std::string printed(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(6) << value;
    return out.str();
}

// Every trace of every shot picked by the engine's picker, then validated.
inline void autoPickEveryShot(TomoDocument& doc)
{
    for (unsigned s = 0; s < doc.traceSets.size(); ++s) {
        for (unsigned i = 0; i < doc.traceSets[s].traceSet.size(); ++i)
            doc.autoPickTrace(i, s, 0);
        doc.validatePicks(s);
    }
}

inline std::vector<double> slownessOf(const TomoDocument& doc)
{
    return doc.grid ? doc.grid->slownessVector() : std::vector<double>();
}

// The external iterations the log says were completed.
inline int completedIterations(const std::string& log)
{
    int completed = 0;
    while (log.find("external iteration " + std::to_string(completed) + " ... COMPLETED.") != std::string::npos)
        ++completed;
    return completed;
}

inline int countOf(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++n;
    return n;
}

// Answers the grid dialog with a cell size, a depth and nodes per cell side.
inline ModalScript::Answer answerGrid(double cell, double depth, int nodes)
{
    return withDialog<gridDialog>([=](gridDialog* d) {
        d->ui->maxProf_edit->setValue(depth);
        d->ui->celSize_edit->setValue(cell);
        d->ui->numNode_edit->setValue(nodes);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// Sets the run dialog's iteration counts (and whatever `more` changes), then OK.
inline ModalScript::Answer answerRun(int external, int solver,
                                     std::function<void(runTomography_Dialog*)> more = nullptr)
{
    return withDialog<runTomography_Dialog>([=](runTomography_Dialog* d) {
        d->ui->extIter_edit->setValue(external);
        d->ui->solvIter_Edit->setValue(solver);
        if (more)
            more(d);
        pressButton(d, QDialogButtonBox::Ok);
    });
}

// Notes the text of the box "Inversion results" and presses OK.
inline ModalScript::Answer readSummary(QString* summary)
{
    return [summary](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "expected the summary box, got " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        *summary = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

// Types the name into Qt's own file dialog, in the folder, and accepts.
inline ModalScript::Answer typeFileName(const QString& folder, const QString& name)
{
    return withDialog<QFileDialog>([folder, name](QFileDialog* d) {
        d->setDirectory(folder);
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QMetaObject::invokeMethod(d, "accept");
    });
}

// The progress dialog of the run under way, null when none is shown.
inline ProgressTomography_Dialog* progressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ProgressTomography_Dialog*>(widget))
            return dialog;
    return nullptr;
}

// Runs `act` once, inside the run, when the progress dialog has counted
// `iterations` completed external iterations.
class DuringRun {
public:
    DuringRun(int iterations, std::function<void(ProgressTomography_Dialog*)> act)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, iterations, act] {
            ProgressTomography_Dialog* dialog = progressDialog();
            if (done || !dialog || dialog->done < iterations)
                return;
            done = true;
            completedAtAct = dialog->done;
            act(dialog);
        });
        timer.start();
    }
    // The line an iteration that the act could still let finish would not
    // outrun: a stop that comes while an iteration computes may land after its
    // last look at the stop request, so that iteration may still complete.
    std::string firstIterationNotToComplete() const
    {
        return "external iteration " + std::to_string(completedAtAct + 1) + " ... COMPLETED.";
    }
    bool done = false;
    int completedAtAct = 0;

private:
    QTimer timer;
};

class RunTest : public MainWindowTest {
public:
    using MainWindowTest::window;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!field_survey::available())
            FAIL() << "field data missing at " << field_survey::folder();
        // Shown, so that the profile has the size a user sees.
        ASSERT_TRUE(showOnScreen(*window, {1400, 900})) << "the main window never appeared";
    }

    std::string log() const { return readFile(window->logFilePath); }

    // Triggers the action and answers its modal windows in order; fails on
    // any modal beyond the answers, on answers the command never asked for,
    // and when the command has not finished (a dialog or a run still going).
    std::vector<ModalScript::Seen> trigger(QAction* action, std::vector<ModalScript::Answer> answers)
    {
        ModalScript script(std::move(answers));
        action->trigger();
        EXPECT_EQ(script.unexpected(), 0) << "modal windows beyond the script";
        EXPECT_TRUE(script.finished()) << "the command ended before its dialogs were all answered";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog of the command is still open";
        EXPECT_FALSE(window->inversionRunning) << "the command returned with a run still going";
        return script.seen();
    }

    // New with the nine field shots, the geometry from the headers accepted
    // and a grid of the given cells; then every shot picked.
    void newPickedFieldSurvey(double cell, double depth, int nodes)
    {
        const QStringList files = newsurvey::fieldFiles();
        auto chooseShots = [files](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            newsurvey::chooseFiles(chooser, files);
        };
        auto acceptGeometry = withDialog<DialogSetGeometry>(
            [](DialogSetGeometry* d) { pressButton(d, QDialogButtonBox::Ok); });
        trigger(window->ui->actionNew, {chooseShots, acceptGeometry, answerGrid(cell, depth, nodes)});
        ASSERT_EQ(window->tomoDoc.traceSets.size(), 9u);
        ASSERT_NE(window->tomoDoc.grid, nullptr);
        autoPickEveryShot(window->tomoDoc);
        window->enable_draw_travel_times();
        ASSERT_TRUE(window->tomoDoc.hasEnoughTravelTimes());
    }

    // The three hand-picked field shots straight into the document, with a
    // coarse grid through the window's grid set-up.
    void handPickedSurveyWithGrid()
    {
        ASSERT_TRUE(field_survey::loadHandPickedShots(window->tomoDoc));
        window->setDocumentUiEnabled(true);
        ModalScript script({answerGrid(2.0, 12.0, 3)});
        ASSERT_NE(window->generateGrid(false), nullptr);
        window->tomoDoc.modified = false;
    }
};

}  // namespace inversion_run
