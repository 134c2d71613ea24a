#pragma once
// One row of the shot editor: the shot's name, position, elevation and spread.

#include <QString>
#include <QWidget>

#include "document/records.h"

namespace Ui {
class shotEditWidget;
}

class shotEditWidget : public QWidget {
    Q_OBJECT
public:
    explicit shotEditWidget(QWidget* parent = nullptr);
    shotEditWidget(const QString& title, const Pos2d& position, QWidget* parent = nullptr);
    ~shotEditWidget() override;

    double getX() const;
    double getZ() const;
    // The chosen spread; 0 when none is chosen or the text is no number.
    int getGeometryId() const;
    // Whether a spread is chosen at all (a survey without spreads offers none).
    bool hasGeometryId() const;
    // Offers the spreads 0 to count - 1 and makes `current` the chosen one.
    void setGeometryIds(int count, int current);

    Ui::shotEditWidget* ui = nullptr;
};
