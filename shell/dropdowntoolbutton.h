#pragma once
// A tool button that offers several actions behind one face: the last chosen
// action becomes the face, and the button follows its actions' enabled state.

#include <QToolButton>

class QMenu;
class QAction;

class DropDownToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownToolButton(QWidget* parent = nullptr);
    ~DropDownToolButton() override;

    QMenu* menu = nullptr;  // the button's own, no Qt parent

protected:
    bool event(QEvent* event) override;
};

// Gives the action the icon and appends it to the button's menu.
void addActionToDropDown(DropDownToolButton* button, QAction* action, const QString& iconPath);
