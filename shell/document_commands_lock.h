#pragma once
// What the window holds while long work (the inversion run, the automatic
// picking) computes beside its event loop.

#include <QAction>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>
#include <vector>

// While the loop processes events the commands that replace the document,
// the grid or the model, or change what the work reads, must not run: they
// stay disabled until the loop ends, whatever enables them meanwhile (a tab
// click, the attenuation switch). Then they get back the state they had:
// the commands that set it otherwise are locked too, and the current tab,
// the one thing that may change meanwhile, has its rule applied again after
// the work. Their `changed` signal stays quiet: slots bound to it (the
// attenuation switch) must not take the lock for a user's change.
class DocumentCommandsLock {
public:
    explicit DocumentCommandsLock(const std::vector<QAction*>& actions)
    {
        for (QAction* action : actions) {
            Held& h = held.emplace_back(Held{action, action->isEnabled(), {}});
            disable(action);
            h.watch = QObject::connect(action, &QAction::enabledChanged, action, [action](bool enabled) {
                if (enabled)
                    disable(action);
            });
        }
    }
    ~DocumentCommandsLock()
    {
        for (Held& h : held) {
            QObject::disconnect(h.watch);
            if (h.action) {
                const QSignalBlocker quiet(h.action.data());
                h.action->setEnabled(h.enabled);
            }
        }
    }
    DocumentCommandsLock(const DocumentCommandsLock&) = delete;
    DocumentCommandsLock& operator=(const DocumentCommandsLock&) = delete;

private:
    struct Held {
        QPointer<QAction> action;
        bool enabled;
        QMetaObject::Connection watch;
    };
    static void disable(QAction* action)
    {
        const QSignalBlocker quiet(action);
        action->setEnabled(false);
    }
    std::vector<Held> held;
};

// Marks the window busy with a run for as long as it lives.
class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag(flag) { flag = true; }
    ~RunningFlag() { flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag;
};

// Widgets that show what the work writes neither paint nor take input while
// it runs (they would read it as it is written); they keep what they last
// painted, and get back their own state, and a repaint, at the end.
class FrozenWidgets {
public:
    explicit FrozenWidgets(const std::vector<QWidget*>& widgets)
    {
        for (QWidget* widget : widgets) {
            held.push_back(Held{widget, !widget->testAttribute(Qt::WA_ForceDisabled),
                                !widget->testAttribute(Qt::WA_ForceUpdatesDisabled)});
            widget->setUpdatesEnabled(false);
            widget->setEnabled(false);
        }
    }
    ~FrozenWidgets()
    {
        for (const Held& h : held)
            if (h.widget) {
                h.widget->setEnabled(h.enabled);
                h.widget->setUpdatesEnabled(h.updates);
            }
    }
    FrozenWidgets(const FrozenWidgets&) = delete;
    FrozenWidgets& operator=(const FrozenWidgets&) = delete;

private:
    struct Held {
        QPointer<QWidget> widget;
        bool enabled;
        bool updates;
    };
    std::vector<Held> held;
};
