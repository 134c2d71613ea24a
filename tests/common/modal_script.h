#pragma once
// Answers the modal dialogs a command opens, the way a user would, while the
// code under test runs its own modal loops. Every window test answers its
// dialogs through this one helper.
//
// - A dialog is acted on only once it is shown and exposed on the screen.
// - Progress dialogs and the project's progress log are the command's own
//   work, not questions: the script lets them be (`letBe` adds others).
// - Each step answers one dialog, in order. A step may name the dialog it
//   expects (object name, title or class name); another dialog shown in its
//   place fails the test with that dialog's name and is closed.
// - A dialog still open after its step (a refused OK) gets the next step; a
//   dialog shown while its own step still runs (the step opened a dialog of
//   its own) is not answered twice.
// - Once the steps are used up, a "Grid Settings" dialog (shown by the grid
//   set-up after the geometry pass) is cancelled; any other dialog goes to
//   the `otherwise` answer when there is one, or fails the test and is
//   closed, so the test cannot hang.
// - A dialog that stays shown longer than the time limit without the script
//   being able to answer it fails the test and is closed.
// - While several scripts live, the newest answers; the older ones wait.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class ModalScript {
public:
    // One answer: what to do with the dialog and, when not empty, the dialog
    // it is meant for (object name, window title or class name).
    struct Step {
        Step() = default;
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Step> &&
                                                    std::is_invocable_v<F&, QWidget*>>>
        Step(F answer) : act(std::move(answer))
        {
        }
        Step(QString expected, std::function<void(QWidget*)> answer) : dialog(std::move(expected)), act(std::move(answer)) {}

        void operator()(QWidget* modal) const
        {
            if (act)
                act(modal);
        }
        explicit operator bool() const { return bool(act); }

        QString dialog;
        std::function<void(QWidget*)> act;
    };
    using Answer = Step;

    // A dialog the script met: its title, and the text of a message box.
    struct Seen {
        QString title;
        QString text;
    };

    explicit ModalScript(std::vector<Step> steps, int timeLimitMs = 20000) : state(std::make_shared<State>())
    {
        state->steps.assign(steps.begin(), steps.end());
        state->timeLimitMs = timeLimitMs;
        state->shownFor.start();
        live().push_back(state.get());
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
        auto& scripts = live();
        scripts.erase(std::remove(scripts.begin(), scripts.end(), state.get()), scripts.end());
        // Not deleted here: the script may end inside a step its own timer started.
        state->timer->stop();
        state->timer->deleteLater();
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Whether every step has run.
    bool finished() const { return state->steps.empty(); }
    // Titles of the dialogs the script met, in order (those it let be aside).
    const std::vector<QString>& seenTitles() const { return state->titles; }
    // The same dialogs, with the text of message boxes.
    const std::vector<Seen>& seen() const { return state->seen; }
    // Dialogs that no step expected (each has failed the test).
    int unexpected() const { return state->unexpected; }

    // Adds a step after the others.
    ModalScript& then(Step step)
    {
        state->steps.push_back(std::move(step));
        return *this;
    }
    // Dialogs beyond the steps get `answer` instead of failing the test.
    ModalScript& otherwise(std::function<void(QWidget*)> answer)
    {
        state->otherwise = std::move(answer);
        return *this;
    }
    // Leaves this dialog (object name, title or class name) alone, like a progress dialog.
    ModalScript& letBe(const QString& dialog)
    {
        state->letBe.push_back(dialog);
        return *this;
    }
    // Stops answering once the steps are used up: dialogs after them are
    // some other script's (or the code's) business.
    ModalScript& stopWhenFinished()
    {
        state->stopWhenFinished = true;
        return *this;
    }

    // Whether `modal` is the dialog named (object name, title or class name).
    static bool isDialog(const QWidget* modal, const QString& name)
    {
        return modal->objectName() == name || modal->windowTitle() == name || modal->inherits(name.toLatin1().constData());
    }
    // "Title" (class, object name): how failures name a dialog.
    static std::string describe(const QWidget* modal)
    {
        QString text = "\"" + modal->windowTitle() + "\" (" + modal->metaObject()->className();
        if (!modal->objectName().isEmpty())
            text += ", " + modal->objectName();
        return (text + ")").toStdString();
    }

private:
    struct State {
        std::deque<Step> steps;
        std::vector<QPointer<QWidget>> running;  // dialogs whose step has not returned
        QTimer* timer = nullptr;
        int timeLimitMs = 20000;
        QPointer<QWidget> shown;  // the dialog on screen, shown for `shownFor`
        QElapsedTimer shownFor;
        std::vector<QString> titles;
        std::vector<Seen> seen;
        int unexpected = 0;
        std::function<void(QWidget*)> otherwise;
        QStringList letBe;
        bool stopWhenFinished = false;
    };

    static std::vector<State*>& live()
    {
        static std::vector<State*> scripts;
        return scripts;
    }

    static bool isProgress(const QWidget* modal, const State& s)
    {
        if (qobject_cast<const QProgressDialog*>(modal) || modal->inherits("SaveProjectLogDialog"))
            return true;
        for (const QString& name : s.letBe)
            if (isDialog(modal, name))
                return true;
        return false;
    }

    static void closeModal(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    static void record(State& s, QWidget* modal)
    {
        auto* box = qobject_cast<QMessageBox*>(modal);
        s.titles.push_back(modal->windowTitle());
        s.seen.push_back({modal->windowTitle(), box ? box->text() : QString()});
    }

    static void fail(State& s, QWidget* modal, const std::string& why)
    {
        ++s.unexpected;
        ADD_FAILURE() << why << " " << describe(modal);
        closeModal(modal);
    }

    // Runs outside the timer's slot: an answer may open a modal loop of its
    // own, and Qt does not fire a timer again while its slot runs.
    static void answer(const std::shared_ptr<State>& shared, QWidget* modal, std::function<void(QWidget*)> act)
    {
        shared->running.emplace_back(modal);
        std::weak_ptr<State> weak = shared;
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, modal, [act, target, weak] {
            if (weak.expired() || !target)
                return;
            act(target);
            if (auto state = weak.lock()) {
                auto& running = state->running;
                running.erase(std::remove_if(running.begin(), running.end(),
                                             [&](const QPointer<QWidget>& w) { return !w || w == target; }),
                              running.end());
                state->shown = nullptr;  // answered: its time starts again
            }
        });
    }

    static void poll(const std::shared_ptr<State>& shared)
    {
        State& s = *shared;
        if (live().empty() || live().back() != &s)
            return;  // a newer script answers
        if (s.stopWhenFinished && s.steps.empty() && s.running.empty()) {
            live().erase(std::remove(live().begin(), live().end(), &s), live().end());
            s.timer->stop();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || isProgress(modal, s))
            return;
        if (modal != s.shown) {
            s.shown = modal;
            s.shownFor.restart();
        }
        const bool exposed = modal->windowHandle() && modal->windowHandle()->isExposed();
        const bool busy = std::find(s.running.begin(), s.running.end(), modal) != s.running.end();
        if (!exposed || busy) {
            if (s.shownFor.elapsed() > s.timeLimitMs) {
                s.shown = nullptr;
                const std::string limit = std::to_string(s.timeLimitMs / 1000) + " s";
                fail(s, modal, exposed ? "still open " + limit + " after its answer began:"
                                       : "shown but not on screen after " + limit + ":");
            }
            return;
        }
        record(s, modal);
        if (!s.steps.empty()) {
            const Step& next = s.steps.front();
            if (!next.dialog.isEmpty() && !isDialog(modal, next.dialog)) {
                fail(s, modal, "expected \"" + next.dialog.toStdString() + "\", got");
                return;
            }
            Step step = std::move(s.steps.front());
            s.steps.pop_front();
            answer(shared, modal, [step](QWidget* w) { step(w); });
        } else if (modal->windowTitle() == QStringLiteral("Grid Settings")) {
            closeModal(modal);
        } else if (s.otherwise) {
            answer(shared, modal, s.otherwise);
        } else {
            fail(s, modal, "unexpected modal widget");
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
    ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << ModalScript::describe(modal);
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
        else
            modal->close();
    };
}

// Records the text of a message box (text and informative text) and clicks OK.
inline ModalScript::Step readMessageBox(QString* text)
{
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << ModalScript::describe(modal);
        if (text)
            *text = box->text() + "\n" + box->informativeText();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
    };
}
