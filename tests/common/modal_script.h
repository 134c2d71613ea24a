#pragma once
// Answers a sequence of modal dialogs the way a user would, one step per newly
// shown modal widget, while the code under test runs its own modal loops.
// Once the steps are used up, a "Grid Settings" dialog (shown by the grid
// set-up after the geometry pass) is cancelled; any other modal widget, or a
// script that runs past its time limit, fails the test and is closed so the
// test cannot hang. Progress dialogs are the command's own, not questions:
// the script leaves them alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Step> steps, int timeLimitMs = 20000)
        : state(std::make_shared<State>())
    {
        state->steps.assign(steps.begin(), steps.end());
        state->clock.start();
        state->timeLimitMs = timeLimitMs;
        auto* timer = new QTimer;
        state->timer = timer;
        timer->setInterval(10);
        std::weak_ptr<State> weak = state;
        QObject::connect(timer, &QTimer::timeout, [weak] {
            if (auto s = weak.lock())
                poll(s);
        });
        timer->start();
    }
    ~ModalScript()
    {
        if (state->timer)
            state->timer->deleteLater();
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Whether every step has run.
    bool finished() const { return state->steps.empty(); }
    // Titles of the modal widgets the script answered, in order.
    const std::vector<QString>& seenTitles() const { return state->titles; }

private:
    struct State {
        std::deque<Step> steps;
        std::vector<QPointer<QWidget>> running;  // modals whose step has not finished
        QTimer* timer = nullptr;
        QElapsedTimer clock;
        int timeLimitMs = 20000;
        std::vector<QString> titles;
    };

    static void closeModal(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    static void poll(const std::shared_ptr<State>& shared)
    {
        State& s = *shared;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal))
            return;
        if (s.clock.elapsed() > s.timeLimitMs) {
            ADD_FAILURE() << "modal script ran out of time at \"" << modal->windowTitle().toStdString() << "\"";
            s.steps.clear();
            closeModal(modal);
            return;
        }
        // A modal whose step still runs (it opened a dialog of its own) is
        // not answered again; one still open after its step (a refused OK)
        // gets the next step.
        for (const QPointer<QWidget>& busy : s.running)
            if (busy == modal)
                return;
        s.titles.push_back(modal->windowTitle());
        if (!s.steps.empty()) {
            // Run outside this timer's slot: a step may open a modal loop of
            // its own, and Qt does not fire a timer again while its slot runs.
            Step step = std::move(s.steps.front());
            s.steps.pop_front();
            s.running.emplace_back(modal);
            std::weak_ptr<State> weak = shared;
            QTimer::singleShot(0, modal, [step, modal, weak] {
                step(modal);
                if (auto state = weak.lock()) {
                    auto& running = state->running;
                    running.erase(std::remove_if(running.begin(), running.end(),
                                                 [modal](const QPointer<QWidget>& w) { return w == modal || !w; }),
                                  running.end());
                }
            });
        } else if (modal->windowTitle() == QStringLiteral("Grid Settings")) {
            closeModal(modal);
        } else {
            ADD_FAILURE() << "unexpected modal widget \"" << modal->windowTitle().toStdString() << "\"";
            closeModal(modal);
        }
    }

    std::shared_ptr<State> state;
};

// Steps for the common answers.

// Types file names into Qt's own file dialog, in the given folder (none:
// names are full paths), and accepts.
inline void typeIntoFileDialog(QWidget* modal, const QString& folder, const QString& names)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << modal->windowTitle().toStdString();
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(names);
    QMetaObject::invokeMethod(dialog, "accept");
}

// Chooses the file (a full path) in Qt's own file dialog.
inline ModalScript::Step chooseFile(const QString& path)
{
    return [path](QWidget* modal) { typeIntoFileDialog(modal, QString(), QFileInfo(path).absoluteFilePath()); };
}

// Chooses several existing files in one folder.
inline ModalScript::Step chooseFiles(const QString& folder, const QStringList& names)
{
    return [folder, names](QWidget* modal) {
        QStringList quoted;
        for (const QString& name : names)
            quoted << "\"" + name + "\"";
        typeIntoFileDialog(modal, folder, quoted.join(' '));
    };
}

// Chooses combo-box item `index` of the CSV separator dialog and accepts it.
inline ModalScript::Step chooseSeparator(int index)
{
    return [index](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle(), QStringLiteral("Select CSV Separator"));
        auto* combo = modal->findChild<QComboBox*>(QStringLiteral("comboBox"));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        qobject_cast<QDialog*>(modal)->accept();
    };
}

// Cancels whatever modal dialog is shown.
inline ModalScript::Step cancelDialog()
{
    return [](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    };
}

// Records the text of a message box (text and informative text) and clicks OK.
inline ModalScript::Step readMessageBox(QString* text)
{
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << modal->windowTitle().toStdString();
        if (text)
            *text = box->text() + "\n" + box->informativeText();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
    };
}
