#pragma once
// Watches the paint events of the progress dialogs while a command runs:
// what the dialog's first paint on screen showed and how many files the
// command had written by then, and the bar values painted as it went on.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWindow>
#include <functional>
#include <vector>

class ProgressPaintWatch : public QObject {
public:
    // filesWritten: how many output files the command has written so far.
    explicit ProgressPaintWatch(std::function<int()> filesWritten) : filesWritten(std::move(filesWritten))
    {
        qApp->installEventFilter(this);
    }
    ~ProgressPaintWatch() override { qApp->removeEventFilter(this); }

    bool labelPainted = false;
    bool exposedAtFirstPaint = false;
    QString firstLabel;
    int filesAtFirstPaint = -1;
    std::vector<int> barValues;  // the values painted, repeats left out
    // The share of the whole each painted value shows (the maximum may
    // change between steps), repeats left out.
    std::vector<double> barShares;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* dialog = qobject_cast<QProgressDialog*>(widget->window());
        if (!dialog)
            return false;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !labelPainted) {
            labelPainted = true;
            exposedAtFirstPaint = dialog->windowHandle() && dialog->windowHandle()->isExposed();
            firstLabel = label->text();
            filesAtFirstPaint = filesWritten();
        }
        if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
            if (barValues.empty() || barValues.back() != bar->value())
                barValues.push_back(bar->value());
            const int range = bar->maximum() - bar->minimum();
            const double share = range > 0 ? double(bar->value() - bar->minimum()) / range : 0.0;
            if (barShares.empty() || barShares.back() != share)
                barShares.push_back(share);
        }
        return false;
    }

private:
    std::function<int()> filesWritten;
};
