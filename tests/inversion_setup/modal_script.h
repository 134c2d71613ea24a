#pragma once
// Answers the modal windows a command opens, in order, and records every one
// shown; a modal beyond the script is counted and closed so the test ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class ModalScript {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Answer> script) : answers(std::move(script))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }

    struct Seen {
        QString title;
        QString text;  // message boxes only
    };
    std::vector<Seen> seen;
    int unexpected = 0;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last)
            return;
        last = modal;
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen.push_back({modal->windowTitle(), box ? box->text() : QString()});
        // Answer from a queued call: a box the answer opens runs its own event
        // loop, and Qt does not fire this timer again until its slot returns.
        QPointer<QWidget> target = modal;
        if (next < answers.size()) {
            Answer answer = answers[next++];
            QMetaObject::invokeMethod(
                &timer, [answer, target] { if (target) answer(target); }, Qt::QueuedConnection);
        } else {
            ++unexpected;
            QMetaObject::invokeMethod(
                &timer, [target] { if (target) target->close(); }, Qt::QueuedConnection);
        }
    }

    std::vector<Answer> answers;
    std::size_t next = 0;
    QPointer<QWidget> last;
    QTimer timer;
};

// Clicks OK (or Cancel) of a dialog's button box or of a message box.
inline void pressButton(QWidget* modal, QDialogButtonBox::StandardButton which)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->button(QMessageBox::StandardButton(int(which)))->click();
        return;
    }
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(which))
        buttons->button(which)->click();
    else
        modal->close();
}

inline ModalScript::Answer pressOk()
{
    return [](QWidget* modal) { pressButton(modal, QDialogButtonBox::Ok); };
}

inline ModalScript::Answer pressCancel()
{
    return [](QWidget* modal) { pressButton(modal, QDialogButtonBox::Cancel); };
}

// Runs `fill` on the modal when it is of dialog type D; any other modal is a
// failure and is closed.
template <class D>
ModalScript::Answer withDialog(std::function<void(D*)> fill)
{
    return [fill](QWidget* modal) {
        auto* dialog = qobject_cast<D*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "unexpected modal " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        fill(dialog);
    };
}
