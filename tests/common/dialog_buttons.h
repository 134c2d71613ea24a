#pragma once
// Steps for ModalScript that press a dialog's standard buttons, and one that
// checks the dialog's class before it fills the dialog in.

#include "common/modal_script.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

// A step that first checks the dialog is a D, then runs `fill` on it; any
// other dialog fails the test and is closed.
template <class D>
ModalScript::Step withDialog(std::function<void(D*)> fill)
{
    return [fill](QWidget* modal) {
        auto* dialog = qobject_cast<D*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected a " << D::staticMetaObject.className() << ", got " << ModalScript::describe(modal);
            modal->close();
            return;
        }
        fill(dialog);
    };
}

// Clicks a standard button of a message box or of a dialog's button box
// (the dialog is closed when it has no such button).
inline void pressButton(QWidget* modal, QDialogButtonBox::StandardButton which)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QAbstractButton* button = box->button(QMessageBox::StandardButton(int(which)));
        EXPECT_NE(button, nullptr) << "no such button in " << ModalScript::describe(modal);
        if (button)
            button->click();
        else
            box->close();
        return;
    }
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(which))
        buttons->button(which)->click();
    else
        modal->close();
}

inline ModalScript::Step pressOk()
{
    return [](QWidget* modal) { pressButton(modal, QDialogButtonBox::Ok); };
}

inline ModalScript::Step pressCancel()
{
    return [](QWidget* modal) { pressButton(modal, QDialogButtonBox::Cancel); };
}
