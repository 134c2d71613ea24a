// Attenuation processing: the switch, amplitude sampling, the signal
// frequency, the sampling-window editing mode and the pick tolerance.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "tomography/pick_uncertainty.h"
#include "views/selectamplitudewindowdialog.h"
#include "views/set_uncertainty_dialog.h"
#include "views/setfreqdialog.h"

#include <QMessageBox>
#include <charconv>

namespace {

// The amplitude analysis measures the traces of the shots: without a single
// loaded trace set (a survey read from travel-time files) it finds nothing.
bool anyShotHasTraces(const TomoDocument& doc)
{
    for (const TravelTimeRecord& shot : doc.ttArray)
        if (shot.traceSetID >= 0 && std::size_t(shot.traceSetID) < doc.traceSets.size() &&
            !doc.traceSets[std::size_t(shot.traceSetID)].traceSet.empty())
            return true;
    return false;
}

// Where the tolerance dialog's figure comes from, and what a run does with it.
QString misfitTargetNote(const MisfitTarget& target)
{
    if (target.set)
        return morvelian_MainWindows::tr("Set for this survey: an inversion stops once its misfit is down to it. "
                                         "Type 0 to let the picks tell it again.");
    if (target.ms > 0.0) {
        const QString basis =
            target.estimate.method == "reciprocal times"
                ? morvelian_MainWindows::tr("%1 reciprocal pairs").arg(target.estimate.pairs)
                : morvelian_MainWindows::tr("%1 second differences of the picks").arg(target.estimate.pairs);
        return morvelian_MainWindows::tr("Estimated from the picks (%1): an inversion stops once its misfit is "
                                         "down to it. Type a value to set your own.")
            .arg(basis);
    }
    return morvelian_MainWindows::tr("Not set, and the picks tell none: an inversion runs all its steps. "
                                     "Type a value to set one.");
}

// C "%f" notation whatever the desktop's locale.
std::string fixedSixDecimals(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, end.ptr);
}

// Warns when there is nothing to sample; the document is left as it is.
bool amplitudesCanBeSampled(morvelian_MainWindows& window)
{
    if (anyShotHasTraces(window.tomoDoc))
        return true;
    window.logger->log("Amplitude sampling needs loaded traces: nothing sampled", 0);
    QMessageBox::warning(
        nullptr, morvelian_MainWindows::tr("Warning"),
        morvelian_MainWindows::tr("No shot of this survey has loaded traces: the amplitudes cannot be sampled."));
    return false;
}

void sampleAmplitudes(morvelian_MainWindows& window, double windowMs)
{
    window.tomoDoc.computeAmplitudeSpectra(windowMs);
    window.tomoDoc.has_attenuation = true;
    window.setModified(true);
}

}  // namespace

void morvelian_MainWindows::on_actionDefine_frequence_triggered()
{
    logger->log("morvelian_MainWindows::on_actionDefine_frequence_triggered", 0);
    SetFreqDialog dialog;
    dialog.setFrequency(tomoDoc.Q_freq);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double frequency = dialog.getFrequency();
    // The frequency is kept with the project: a change must not be lost on close.
    if (frequency != tomoDoc.Q_freq)
        setModified(true);
    tomoDoc.Q_freq = frequency;
    ui->widget_3->repaint();
}

void morvelian_MainWindows::set_attenuation_ui_enabled(bool enabled)
{
    logger->log("morvelian_MainWindows::set_attenuation_ui_enabled", 0);
    ui->actionSample_amplitudes->setEnabled(enabled);
    ui->actionSet_sempling_window->setEnabled(enabled);
    ui->target_att_plot->setEnabled(enabled);
    ui->plotAttPreview->setEnabled(enabled);
    ui->tt_at_tabs->setTabEnabled(1, enabled);
    ui->tab_target_2->setTabEnabled(1, enabled);
    ui->actionDefine_frequence->setEnabled(enabled);
}

void morvelian_MainWindows::on_actionEnable_attenuation_processing_changed()
{
    logger->log("morvelian_MainWindows::on_actionEnable_attenuation_processing_changed", 0);
    const bool on = ui->actionEnable_attenuation_processing->isChecked();
    // The action announces every change (its text on a language switch, its
    // enabled state): only switching on asks for a sampling window.
    const bool switchedOn = on && !tomoDoc.attenuation_enabled;
    set_attenuation_ui_enabled(on);
    tomoDoc.attenuation_enabled = on;
    if (!switchedOn || tomoDoc.has_attenuation || !amplitudesCanBeSampled(*this))
        return;
    selectAmplitudeWindowDialog dialog;
    dialog.setWindowSize(tomoDoc.samplingWindowMs);
    if (dialog.exec() == QDialog::Accepted)
        sampleAmplitudes(*this, dialog.getWindowSize());
}

void morvelian_MainWindows::on_actionSample_amplitudes_triggered()
{
    logger->log("morvelian_MainWindows::on_actionSample_amplitudes_triggered", 0);
    if (!amplitudesCanBeSampled(*this))
        return;
    selectAmplitudeWindowDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double windowMs = dialog.getWindowSize();
    logger->log("Sampling window size:" + fixedSixDecimals(windowMs), 0);
    sampleAmplitudes(*this, windowMs);
}

void morvelian_MainWindows::on_actionSet_sempling_window_changed()
{
    logger->log("morvelian_MainWindows::on_actionSet_sempling_window_changed", 0);
    const bool on = ui->actionSet_sempling_window->isChecked();
    // While the windows are edited they stay visible whatever the check box says.
    ui->widget_3->pickingBlocked = on;
    ui->widget_3->samplingBars = on;
    ui->widget_3->showSamplingWindows = on ? true : ui->showSamplingWindCB->isChecked();
    ui->showSamplingWindCB->setEnabled(!on);
    // Announced on every change of the enabled state too: painted with the window.
    ui->widget_3->update();
}

void morvelian_MainWindows::on_actionSet_travel_times_tollerance_triggered()
{
    logger->log("morvelian_MainWindows::on_actionSet_travel_times_tollerance_triggered", 0);
    // The figure a run aims at, and where it comes from.
    const MisfitTarget target = misfitTarget(tomoDoc);
    set_uncertainty_dialog dialog;
    dialog.setTolerance(target.ms > 0.0 ? target.ms : tomoDoc.uncertainty);
    dialog.setNote(misfitTargetNote(target));
    // OK on the figure as shown leaves it as it came: set, or estimated
    // again from the picks at the next run.
    if (dialog.exec() != QDialog::Accepted || !dialog.toleranceEdited())
        return;
    // An entry that is no tolerance changes nothing: the figure shown may be
    // an estimate, which must not turn into one the user set.
    if (!dialog.usable) {
        logger->log("The travel times tolerance was left as it was: the entry is no tolerance in ms", 0);
        return;
    }
    // 0 (or no number) hands the figure back to the picks.
    const bool given = dialog.tolerance > 0.0;
    // The tolerance is kept with the project: a change must not be lost on close.
    if (dialog.tolerance != tomoDoc.uncertainty || given != tomoDoc.uncertaintyGiven)
        setModified(true);
    tomoDoc.uncertainty = dialog.tolerance;
    tomoDoc.uncertaintyGiven = given;
    ui->widget_3->repaint();
}
