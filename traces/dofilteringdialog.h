#pragma once
// The filtering dialog of one shot: Butterworth high-pass and/or low-pass
// filters applied to every trace, the shot's traces, and the amplitude spectra
// of the recorded and of the filtered traces. A filter writes the shot's
// filtered samples in the document at once; the command that runs the dialog
// keeps them on OK and puts the shot back on Cancel (restoreShot).

#include <QDialog>
#include <vector>

#include "document/records.h"

class TomoDocument;

namespace Ui {
class doFilteringDialog;
}

class doFilteringDialog : public QDialog {
    Q_OBJECT

public:
    doFilteringDialog(TomoDocument* document, int shotIndex, QWidget* parent = nullptr);
    ~doFilteringDialog() override;

    // The summed spectrum of the working traces (recorded or filtered
    // samples): every trace padded to the power of two of the longest, lines
    // below 350 Hz. Raises maxFrequency.
    void computeSpectrum(bool filtered, std::vector<double>& frequencies, std::vector<double>& amplitudes);

    // Whether the shot has filtered samples to show after OK: a filter was
    // applied here, or the shot had them before.
    bool keepsFilteredSamples() const { return filterApplied || hadFiltered; }
    // Cancel: the shot's filtered samples and flags as they were at opening.
    void restoreShot();

    bool useFilteredInput = false;
    TomoDocument* document = nullptr;  // borrowed
    int shotIndex = -1;
    bool hadFiltered = false;
    std::vector<std::vector<double>> savedFiltered;
    std::vector<SeismicTrace> traces;  // working copy
    double maxFrequency;
    bool filterApplied = false;
    Ui::doFilteringDialog* ui = nullptr;

public slots:
    void on_displayOriginal_clicked();
    void on_displayFiltered_clicked();
    void on_applyToOriginal_toggled(bool checked);
    void on_applyToFiltered_toggled(bool checked);
    void on_button_apply_filter_clicked();
    void updateApplyButton();

private:
    TraceSet* shotTraceSet() const;
    // Filters every working trace; false (with the reason) when a filter
    // refuses a trace, and then nothing is kept.
    bool filterTraces(std::vector<std::vector<double>>& results, QString& reason) const;
    void showCaution(const QString& text);
};
