#pragma once
// Asks for the travel-time tolerance (ms) drawn around every pick and used
// to weigh the misfit of the inversion; a note under the field says where
// the figure shown comes from.

#include <QDialog>

namespace Ui {
class set_uncertainty_dialog;
}

class set_uncertainty_dialog : public QDialog {
    Q_OBJECT
public:
    explicit set_uncertainty_dialog(QWidget* parent = nullptr);
    ~set_uncertainty_dialog() override;

    void setTolerance(double t);
    void setNote(const QString& note);
    // Whether the field holds another text than setTolerance put there.
    bool toleranceEdited() const;

    Ui::set_uncertainty_dialog* ui = nullptr;
    double tolerance = 2.0;  // ms; read by the owner after OK
    bool usable = true;      // false after OK on a negative, infinite or NaN entry

public slots:
    // Text that is no number gives 0; a negative or infinite or NaN entry
    // keeps the previous tolerance, which would otherwise be stored in the
    // project and drawn around every pick.
    void on_buttonBox_accepted();

private:
    QString shownText;
};
