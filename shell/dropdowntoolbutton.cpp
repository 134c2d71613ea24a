#include "shell/dropdowntoolbutton.h"

#include <QEvent>
#include <QMenu>

DropDownToolButton::DropDownToolButton(QWidget* parent)
    : QToolButton(parent), menu(new QMenu)
{
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(this, &QToolButton::triggered, this, &QToolButton::setDefaultAction);
}

DropDownToolButton::~DropDownToolButton()
{
    delete menu;
}

bool DropDownToolButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::EnabledChange:
    case QEvent::ActionChanged:
    case QEvent::ToolTipChange: {
        bool anyEnabled = false;
        for (QAction* action : menu->actions())
            anyEnabled = anyEnabled || action->isEnabled();
        setEnabled(anyEnabled);
        repaint();
        return false;
    }
    default:
        return QToolButton::event(event);
    }
}

void addActionToDropDown(DropDownToolButton* button, QAction* action, const QString& iconPath)
{
    action->setIcon(QIcon(iconPath));
    button->menu->addAction(action);
}
