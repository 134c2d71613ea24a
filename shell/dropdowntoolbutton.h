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
    // The menu hears about changes of every action in it, the button only
    // about its face: watch the menu so the button follows all of them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followMenuActions();
};

// Gives the action the icon and appends it to the button's menu.
void addActionToDropDown(DropDownToolButton* button, QAction* action, const QString& iconPath);
