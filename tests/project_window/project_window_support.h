#pragma once
// Driving the project commands through the real window (the modal script
// lets the progress log open and close by itself): a watch that records what
// each log showed, and a way to hold the worker at a stage so that Cancel
// lands while it runs.

#include <gtest/gtest.h>

#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "project/archive/project_reader.h"
#include "project/archive/project_writer.h"
#include "project/saveprojectlogdialog.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_saveprojectlogdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace projectwindow {

// What one progress log showed when it closed.
struct LogRecord {
    QString text;
    QString fileProgress;
    bool closedByWorker = false;  // accepted: the worker had ended
};

// Watches every progress log from its construction on: records what it
// showed, and can hold its worker at a stage signal until Cancel is clicked.
class LogWatch : public QObject {
public:
    LogWatch() { qApp->installEventFilter(this); }
    ~LogWatch() override { qApp->removeEventFilter(this); }

    // The next load's or save's worker stops at this stage signal until the
    // log's Cancel has been clicked.
    void cancelLoadAt(void (projectReader::*signal)()) { loadStage = signal; }
    void cancelSaveAt(void (ProjectWriter::*signal)()) { saveStage = signal; }
    // The next load's worker stops where the log names a stage of its own
    // that begins with `text`, until Cancel has been clicked; the click
    // comes once the log shows that stage.
    void cancelLoadAtOwnStage(const QString& text) { ownStage = text; }

    std::vector<LogRecord> logs;
    std::vector<QString> cancelTexts;  // the log's text when Cancel was clicked

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* log = qobject_cast<SaveProjectLogDialog*>(watched);
        if (!log)
            return false;
        // The title is set while the dialog is built, before its worker starts.
        if (event->type() == QEvent::WindowTitleChange && !seen.contains(log))
            attach(log);
        if (event->type() == QEvent::Show && log == held) {
            held = nullptr;
            QTimer::singleShot(0, log, [this, log] {
                cancelTexts.push_back(log->ui->log_text->toPlainText());
                log->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
                release->set_value();
            });
        }
        return false;
    }

private:
    void attach(SaveProjectLogDialog* log)
    {
        seen.append(log);
        QObject::connect(log, &QDialog::finished, this, [this, log](int result) {
            logs.push_back({log->ui->log_text->toPlainText(), log->ui->file_progress->text(),
                            result == QDialog::Accepted});
        });
        auto* reader = qobject_cast<projectReader*>(log->reader);
        auto* writer = qobject_cast<ProjectWriter*>(log->reader);
        if (reader && !ownStage.isEmpty()) {
            holdAtOwnStage(log);
            return;
        }
        if (!(reader && loadStage) && !(writer && saveStage))
            return;
        release = std::make_shared<std::promise<void>>();
        std::shared_future<void> clicked = release->get_future().share();
        // Runs on the worker thread, which waits there for the click.
        const auto wait = [clicked] { clicked.wait(); };
        if (reader)
            QObject::connect(reader, loadStage, reader, wait, Qt::DirectConnection);
        else
            QObject::connect(writer, saveStage, writer, wait, Qt::DirectConnection);
        loadStage = nullptr;
        saveStage = nullptr;
        held = log;
    }

    void holdAtOwnStage(SaveProjectLogDialog* log)
    {
        const QString text = ownStage;
        ownStage.clear();
        auto release = std::make_shared<std::promise<void>>();
        std::shared_future<void> clicked = release->get_future().share();
        // Runs on the worker thread, which waits there for the click.
        QObject::connect(
            log, &SaveProjectLogDialog::stageStarted, log,
            [clicked, text](const QString& stage) {
                if (stage.startsWith(text))
                    clicked.wait();
            },
            Qt::DirectConnection);
        auto done = std::make_shared<bool>(false);
        QObject::connect(log->ui->log_text, &QTextEdit::textChanged, log, [this, log, text, release, done] {
            if (*done || !log->ui->log_text->toPlainText().contains(text))
                return;
            *done = true;
            QTimer::singleShot(0, log, [this, log, release] {
                cancelTexts.push_back(log->ui->log_text->toPlainText());
                log->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
                release->set_value();
            });
        });
    }

    void (projectReader::*loadStage)() = nullptr;
    void (ProjectWriter::*saveStage)() = nullptr;
    QString ownStage;
    SaveProjectLogDialog* held = nullptr;
    std::shared_ptr<std::promise<void>> release;
    QList<QPointer<SaveProjectLogDialog>> seen;
};

// The extraction folders in the work folder.
inline std::vector<std::string> extractionFolders(const std::string& workFolder)
{
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(workFolder))
        if (entry.is_directory())
            folders.push_back(entry.path().filename().string());
    return folders;
}

}  // namespace projectwindow

#include "project_archive/project_test_support.h"
#include "project_archive/test_archives.h"
#include "project_archive/test_surveys.h"
#include "project/archive/refraction_xml.h"
#include "refraction/model/refractiondata.h"
#include "traces/drawtraces.h"

namespace projectwindow {

// What the user sees of the open survey, for before-and-after checks.
struct WindowState {
    QString title;
    std::string path;
    bool hasProjectFile = false;
    bool modified = false;
    std::string surveyTitle;
    std::size_t shots = 0;
    std::size_t traceSets = 0;
    std::vector<double> firstPicks;
    const TomoDocument* traceViewDocument = nullptr;
    int currentShot = -1;
    const RefractionData* refraction = nullptr;
    const RefractionData* viewRefraction = nullptr;
    std::size_t palettes = 0;
    bool profileTab = false;
    std::size_t cells = 0;
};

inline WindowState stateOf(morvelian_MainWindows& w)
{
    WindowState s;
    s.title = w.windowTitle();
    s.path = w.projectPath;
    s.hasProjectFile = w.hasProjectFile;
    s.modified = w.tomoDoc.modified;
    s.surveyTitle = w.tomoDoc.title;
    s.shots = w.tomoDoc.ttArray.size();
    s.traceSets = w.tomoDoc.traceSets.size();
    if (!w.tomoDoc.ttArray.empty())
        s.firstPicks = w.tomoDoc.ttArray[0].ttMisurati;
    s.traceViewDocument = w.ui->widget_3->document;
    s.currentShot = w.currentShot;
    s.refraction = w.refractionData;
    s.viewRefraction = w.ui->vtk_widget->refractionData;
    s.palettes = w.palettes.palettes.size();
    s.profileTab = w.ui->tabWidget->isTabEnabled(2);
    s.cells = w.tomoDoc.grid ? w.tomoDoc.grid->cells.size() : 0;
    return s;
}

inline void expectSameState(const WindowState& a, const WindowState& b, const std::string& what)
{
    EXPECT_EQ(a.title.toStdString(), b.title.toStdString()) << what;
    EXPECT_EQ(a.path, b.path) << what;
    EXPECT_EQ(a.hasProjectFile, b.hasProjectFile) << what;
    EXPECT_EQ(a.modified, b.modified) << what;
    EXPECT_EQ(a.surveyTitle, b.surveyTitle) << what;
    EXPECT_EQ(a.shots, b.shots) << what;
    EXPECT_EQ(a.traceSets, b.traceSets) << what;
    EXPECT_EQ(a.firstPicks, b.firstPicks) << what;
    EXPECT_EQ(a.traceViewDocument, b.traceViewDocument) << what;
    EXPECT_EQ(a.currentShot, b.currentShot) << what;
    EXPECT_EQ(a.refraction, b.refraction) << what;
    EXPECT_EQ(a.viewRefraction, b.viewRefraction) << what;
    EXPECT_EQ(a.palettes, b.palettes) << what;
    EXPECT_EQ(a.profileTab, b.profileTab) << what;
    EXPECT_EQ(a.cells, b.cells) << what;
}

class ProjectWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        scratch = projecttest::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch + "work");
    }

    // Puts a survey into the window as the survey commands leave it, with
    // refraction data initialised from it.
    void putSurvey(const TomoDocument& doc)
    {
        window->tomoDoc = doc;
        window->tomoDoc.logger = window->logger;
        auto* refraction = new RefractionData(&window->tomoDoc);
        refraction->initFromDocument();
        window->ui->vtk_widget->refractionData = refraction;
        delete window->refractionData;
        window->refractionData = refraction;
        window->setDocumentUiEnabled(true);
    }

    // A small project (two SEG-2 shots, a grid) saved without the window.
    std::string smallProject(const std::string& name)
    {
        const std::string sources = scratch + name + "_sources/";
        std::filesystem::create_directories(sources);
        TomoDocument doc = projecttest::smallSurvey(sources);
        doc.title = name;
        RefractionData refraction(&doc);
        refraction.initFromDocument();
        RefractionMemberUnit unit(&refraction);
        ProjectWriter writer;
        const std::string path = scratch + name + ".morvl";
        EXPECT_EQ(writer.save(path, doc, {nullptr, &unit}), 0) << writer.errorText;
        return path;
    }

    // Runs the action with the given answers to its modal boxes.
    void run(QAction* action, std::vector<ModalScript::Step> steps)
    {
        ModalScript answers(std::move(steps), 30000);
        action->trigger();
        EXPECT_TRUE(answers.finished()) << action->objectName().toStdString() << " left answers unused";
    }

    void open(const std::string& path, std::vector<ModalScript::Step> before = {},
              std::vector<ModalScript::Step> after = {})
    {
        before.push_back(chooseFile(QString::fromStdString(path)));
        before.insert(before.end(), after.begin(), after.end());
        run(window->ui->actionLoad_Project, std::move(before));
    }

    std::string scratch;
};

// Clicks a button of the message box.
inline ModalScript::Step clickButton(QMessageBox::StandardButton button)
{
    return [button](QWidget* modal) { clickMessageBoxButton(modal, button); };
}

}  // namespace projectwindow
