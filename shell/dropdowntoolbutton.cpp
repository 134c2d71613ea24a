/*
 * Keeps a tool button's enabled state in step with the actions of its own menu. The constructor
 * makes the menu the button's popup and filters its events; both event and eventFilter call
 * followMenuActions, which enables the button while any menu action is enabled. A triggered action
 * becomes the button's face.
 */
#include "shell/dropdowntoolbutton.h"

#include <QEvent>
#include <QMenu>

DropDownToolButton::DropDownToolButton(QWidget* parent)
    : QToolButton(parent), menu(new QMenu)
{
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(this, &QToolButton::triggered, this, &QToolButton::setDefaultAction);
    menu->installEventFilter(this);
}

DropDownToolButton::~DropDownToolButton()
{
    // The menu has no Qt parent, so nothing else deletes it.
    delete menu;
}

bool DropDownToolButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::EnabledChange:
    case QEvent::ActionChanged:
    case QEvent::ToolTipChange:
        followMenuActions();
        return false;
    default:
        return QToolButton::event(event);
    }
}

bool DropDownToolButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menu && event->type() == QEvent::ActionChanged)
        followMenuActions();
    return QToolButton::eventFilter(watched, event);
}

void DropDownToolButton::followMenuActions()
{
    bool anyEnabled = false;
    // Once one action is found enabled, the remaining ones are not asked.
    for (QAction* action : menu->actions())
        anyEnabled = anyEnabled || action->isEnabled();
    setEnabled(anyEnabled);
    // Asked, not forced: a forced repaint of a tool button composes the
    // whole window, the profile's rendering included, each time.
    update();
}

void addActionToDropDown(DropDownToolButton* button, QAction* action, const QString& iconPath)
{
    action->setIcon(QIcon(iconPath));
    button->menu->addAction(action);
}
