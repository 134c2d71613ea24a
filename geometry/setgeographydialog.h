#pragma once
// The georeference of the line: map coordinates of the first and the last
// geophone and the EPSG code of their projected coordinate system.

#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace Ui {
class setGeographyDialog;
}

class setGeographyDialog : public QDialog {
    Q_OBJECT
public:
    explicit setGeographyDialog(QWidget* parent = nullptr);
    ~setGeographyDialog() override;

    // Shows the values: coordinates with 4 decimals, the code as a whole number.
    void setValues(double eastFirstValue, double eastLastValue, double northFirstValue, double northLastValue,
                   int epsgCode);

    double eastFirst = 0.0;
    double eastLast = 0.0;
    double northFirst = 0.0;
    double northLast = 0.0;
    uint32_t epsg = 0;
    Ui::setGeographyDialog* ui = nullptr;

public slots:
    // Takes the values over and closes the dialog; a field that holds no
    // number, or a code PROJ does not know as a projected system, is named in
    // a box and the dialog stays open.
    void on_buttonBox_accepted();

private:
    bool readCoordinate(QLineEdit* field, const QString& name, double& value);
};
