#pragma once
// Strip of all shots: one trace view per trace set, side by side in a
// splitter inside a scroll area. Relays the views' signals.

#include <QList>
#include <QWidget>

class QSplitter;
class drawTraces;
class plot_attenuation;

namespace Ui {
class DrawAllTracesWidget;
}

class DrawAllTracesWidget : public QWidget {
    Q_OBJECT

public:
    explicit DrawAllTracesWidget(QWidget* parent = nullptr);
    ~DrawAllTracesWidget() override;

    void addTraceWidget(drawTraces* view);
    void clear();
    // Throws std::out_of_range for an index outside the views.
    drawTraces* traceWidget(unsigned int i);
    void repaintVisible();
    QWidget* viewport();
    void setSplitterMinimumHeight(double h);

    Ui::DrawAllTracesWidget* ui = nullptr;
    QWidget* innerWidget = nullptr;
    QSplitter* tracesSplitter = nullptr;
    plot_attenuation* attPlot = nullptr;  // borrowed
    QList<drawTraces*> views;

signals:
    void pick_added();
    void pick_edited();
    void mouse_moved(int i);

public slots:
    void emit_pick_added();
    void emit_pick_edited();
    void emit_mouse_moved(int i);
};
