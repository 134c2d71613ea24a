#pragma once
// One row of the refraction dialog's shot list: the shot's id and position,
// whether its picks are shown in the travel-time view and whether it takes
// part in the interpretation (stored in its layer assignment).

#include <QWidget>

class TomoDocument;
struct ShotLayerAssignment;

namespace Ui {
class viewOptionsWidget;
}

class viewOptionsWidget : public QWidget {
    Q_OBJECT
public:
    explicit viewOptionsWidget(QWidget* parent = nullptr);
    ~viewOptionsWidget() override;

    // Binds the row to a shot's layer assignment; the label then reads
    // "ID <shot> X: <x> m".
    void setShotRecord(TomoDocument* doc, ShotLayerAssignment* record);

    TomoDocument* document = nullptr;        // borrowed
    ShotLayerAssignment* shotRecord = nullptr; // borrowed, inside RefractionData::ttLayer
    Ui::viewOptionsWidget* ui = nullptr;

signals:
    void visibleChanged(int pid, bool status);
    void enableChanged(int pid, bool status);

public slots:
    void on_visibleCkBox_stateChanged(int state);
    void on_enableCkBox_stateChanged(int state);
};

// "ID <index> X: <x> m", as the shot rows and the pair choice name a shot;
// "ID <index>" alone when the index names no shot of the document.
QString shotLabel(const TomoDocument& doc, unsigned shotIndex);
