#pragma once
// Asks for the reciprocal shot pair of a refractor: a direct and a reverse
// shot, listed as the shot rows name them. OK without both shots, or with
// the same shot on both sides, is refused with a note in the dialog.

#include <QDialog>

class TomoDocument;
class RefractionData;

namespace Ui {
class SelectReciprocalShotDialog_6;
}

class SelectReciprocalShotDialog_6 : public QDialog {
    Q_OBJECT
public:
    explicit SelectReciprocalShotDialog_6(QWidget* parent = nullptr);
    // Every shot of the layer assignments in both lists, none selected.
    SelectReciprocalShotDialog_6(TomoDocument* doc, RefractionData* data, const QString& message,
                                 QWidget* parent = nullptr);
    // The same with the pair `direct`, `reverse` selected (-1 selects nothing).
    SelectReciprocalShotDialog_6(TomoDocument* doc, RefractionData* data, const QString& message, int direct,
                                 int reverse, QWidget* parent = nullptr);
    ~SelectReciprocalShotDialog_6() override;

    int directIndex = 0;  // shot index after OK; -1 when nothing was chosen
    int reverseIndex = 0;
    Ui::SelectReciprocalShotDialog_6* ui = nullptr;

public slots:
    void on_buttonBox_accepted();

private:
    // Keeps the dialog open, saying why in its note.
    void refuse(const QString& note);
};
