#pragma once
// One channel row of the spread editor: its name, x and elevation.

#include <QString>
#include <QWidget>

namespace Ui {
class editGeomWidget;
}

class editGeomWidget : public QWidget {
    Q_OBJECT
public:
    explicit editGeomWidget(QWidget* parent = nullptr);
    ~editGeomWidget() override;

    void setValues(const QString& name, double x, double z);
    double getX() const;
    double getZ() const;
    void setX(double x);
    void setZ(double z);

    Ui::editGeomWidget* ui = nullptr;
};
