/*
 * Runs the filtering dialog of one shot on a working copy of its traces. The constructor copies
 * the shot's traces, saves any earlier filtered samples for restoreShot and draws the summed
 * spectrum of the recorded samples. Applying a filter checks the orders, runs filterTraces on the
 * recorded or already filtered samples, writes the results into both the copy and the document's
 * trace set, and adds or replaces the red "Filtered" spectrum line. computeSpectrum also raises
 * maxFrequency, which filterTraces uses to turn cut-offs in Hz into the filters' fractions.
 */
#include "traces/dofilteringdialog.h"

#include "ui_dofilteringdialog.h"

#include "document/tomodocument.h"
#include "signal/fft.h"
#include "signal/gain_filter.h"

#include <QMessageBox>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

namespace {

constexpr double kHighestSpectrumLine = 350.0;  // Hz

// Smallest power of two not below n: 1000 gives 1024, and 0 or 1 give 1.
std::size_t powerOfTwoAtLeast(std::size_t n)
{
    std::size_t N = 1;
    while (N < n)
        N <<= 1;
    return N;
}

}  // namespace

doFilteringDialog::doFilteringDialog(TomoDocument* document, int shotIndex, QWidget* parent)
    : QDialog(parent), document(document), shotIndex(shotIndex),
      maxFrequency(std::numeric_limits<double>::lowest()), ui(new Ui::doFilteringDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Trace Filtering"));
    ui->tracesWidget->showPicks = false;
    ui->tracesWidget->pickingBlocked = true;
    ui->spectrumWidget->xTitle = tr("Frequency").toStdString();
    ui->spectrumWidget->yTitle = tr("Intensity").toStdString();

    ui->applyToOriginal->setChecked(true);
    ui->applyToFiltered->setChecked(false);
    // Filtering the filtered samples is offered only once a filter has been applied in this
    // dialog.
    ui->applyToFiltered->setEnabled(false);
    ui->button_apply_filter->setEnabled(false);

    ui->tracesWidget->setDocument(document);
    ui->tracesWidget->setShot(unsigned(std::max(shotIndex, 0)));
    ui->tracesWidget->repaint();

    if (const TraceSet* set = shotTraceSet()) {
        hadFiltered = set->hasFiltered;
        traces = set->traceSet;
        if (hadFiltered)
            for (const SeismicTrace& trace : set->traceSet)
                savedFiltered.push_back(trace.filtered);
    }

    connect(ui->hiPassCBox, &QCheckBox::clicked, this, &doFilteringDialog::updateApplyButton);
    connect(ui->lowPassCBox, &QCheckBox::clicked, this, &doFilteringDialog::updateApplyButton);

    std::vector<double> frequencies, amplitudes;
    computeSpectrum(false, frequencies, amplitudes);
    ui->spectrumWidget->addLine("Original", frequencies, amplitudes, QColor(0, 0, 0));
    ui->spectrumWidget->showAllLines();
}

doFilteringDialog::~doFilteringDialog()
{
    delete ui;
}

TraceSet* doFilteringDialog::shotTraceSet() const
{
    if (!document || shotIndex < 0 || std::size_t(shotIndex) >= document->traceSets.size())
        return nullptr;
    return &document->traceSets[std::size_t(shotIndex)];
}

void doFilteringDialog::computeSpectrum(bool filtered, std::vector<double>& frequencies,
                                        std::vector<double>& amplitudes)
{
    frequencies.clear();
    amplitudes.clear();
    if (traces.empty())
        return;
    // Every trace padded to one length, so that the lines of all transforms
    // fall on the same frequencies.
    std::size_t longest = 0;
    for (const SeismicTrace& trace : traces)
        longest = std::max(longest, (filtered ? trace.filtered : trace.samples).size());
    const std::size_t N = powerOfTwoAtLeast(longest);
    // The complex transforms are summed before amplitudes are taken, so each line is the amplitude
    // of the traces' sum, not a sum of amplitudes.
    ComplexSequence sum(N, {0.0, 0.0});
    ComplexSequence transform;
    std::vector<double> padded;
    for (const SeismicTrace& trace : traces) {
        const std::vector<double>& samples = filtered ? trace.filtered : trace.samples;
        padded.assign(N, 0.0);
        std::copy(samples.begin(), samples.end(), padded.begin());
        fftTrace(padded, transform);
        for (std::size_t i = 0; i < N && i < transform.size(); ++i)
            sum[i] += transform[i];
    }
    std::cout << "fft" << std::endl;

    const double fs = 1.0 / traces.front().sampleInterval;
    const double n = double(N);
    for (std::size_t i = 0; double(i) < n / 2.0; ++i) {
        const double amplitude = std::abs(sum[i] / n);
        const double frequency = double(i) * fs / n;
        maxFrequency = std::max(maxFrequency, frequency);
        if (frequency < kHighestSpectrumLine) {
            frequencies.push_back(frequency);
            amplitudes.push_back(amplitude);
        }
    }
}

void doFilteringDialog::on_displayOriginal_clicked()
{
    ui->tracesWidget->setShowFiltered(false);
}

void doFilteringDialog::on_displayFiltered_clicked()
{
    ui->tracesWidget->setShowFiltered(true);
}

void doFilteringDialog::on_applyToOriginal_toggled(bool checked)
{
    // Both radio buttons set the same flag, so the one toggled last decides the input of the next
    // filter.
    useFilteredInput = !checked;
}

void doFilteringDialog::on_applyToFiltered_toggled(bool checked)
{
    useFilteredInput = checked;
}

void doFilteringDialog::updateApplyButton()
{
    ui->button_apply_filter->setEnabled(ui->hiPassCBox->isChecked() || ui->lowPassCBox->isChecked());
}

void doFilteringDialog::showCaution(const QString& text)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(tr("Caution"));
    box.setText(text);
    box.exec();
}

bool doFilteringDialog::filterTraces(std::vector<std::vector<double>>& results, QString& reason) const
{
    const bool low = ui->lowPassCBox->isChecked();
    const bool high = ui->hiPassCBox->isChecked();
    // Cut-offs are fractions of twice maxFrequency: with maxFrequency 1996, a 100 Hz low-pass
    // gives about 0.025. An unchecked filter is tested with 0.25, which always passes, so only
    // checked cut-offs can refuse.
    const double lowCutoff = ui->doubleFxLowpass->value() / (2.0 * maxFrequency);
    const double highCutoff = ui->doubleFxHighPass->value() / (2.0 * maxFrequency);
    // The filters take cut-offs strictly between 0 and half the sampling rate.
    for (double cutoff : {low ? lowCutoff : 0.25, high ? highCutoff : 0.25})
        if (!(cutoff > 0.0 && cutoff < 0.5)) {
            reason = tr("No filter applied. The cut-off frequency must be greater than 0 Hz and less than %1 Hz.")
                         .arg(maxFrequency, 0, 'g', 6);
            return false;
        }

    results.assign(traces.size(), {});
    std::vector<double> lowPassed;
    std::string error;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const std::vector<double>& input = useFilteredInput ? traces[i].filtered : traces[i].samples;
        const std::vector<double>* next = &input;
        // The low-pass runs first and its output feeds the high-pass; without a high-pass,
        // results[i] is a copy of the low-pass output or of the input.
        if (low) {
            if (!lowPassFilter(*next, unsigned(ui->lowPassOrder->value()), lowCutoff, lowPassed, &error))
                break;
            next = &lowPassed;
        }
        if (high) {
            if (!highPassFilter(*next, unsigned(ui->hiPassOrder->value()), highCutoff, results[i], &error))
                break;
        } else {
            results[i] = *next;
        }
    }
    // A break leaves later results empty, but the error text then makes the whole call false, so
    // on_button_apply_filter_clicked keeps nothing.
    if (error.empty())
        return true;
    reason = tr("No filter applied. %1.").arg(QString::fromStdString(error));
    return false;
}

void doFilteringDialog::on_button_apply_filter_clicked()
{
    const bool low = ui->lowPassCBox->isChecked();
    const bool high = ui->hiPassCBox->isChecked();
    if (!low && !high)
        return;
    if ((low && ui->lowPassOrder->value() <= 0) || (high && ui->hiPassOrder->value() <= 0)) {
        showCaution(tr("No filter applied. Filter order must be greater then 0."));
        return;
    }
    TraceSet* set = shotTraceSet();
    // The working copy must still match the document's shot trace for trace; otherwise the click
    // does nothing.
    if (!set || set->traceSet.size() != traces.size())
        return;
    std::vector<std::vector<double>> results;
    QString reason;
    if (!filterTraces(results, reason)) {
        showCaution(reason);
        return;
    }

    for (std::size_t i = 0; i < traces.size(); ++i) {
        traces[i].filtered = std::move(results[i]);
        // Kept in both places: the copy feeds later spectra and filters on filtered input, and the
        // document holds what OK keeps.
        set->traceSet[i].filtered = traces[i].filtered;
    }
    set->markChanged();
    filterApplied = true;

    ui->displayFiltered->setEnabled(true);
    ui->displayFiltered->setChecked(true);
    ui->tracesWidget->showFiltered = true;
    ui->tracesWidget->repaint();
    ui->applyToFiltered->setEnabled(true);

    std::vector<double> frequencies, amplitudes;
    computeSpectrum(true, frequencies, amplitudes);
    Chart2DViewer* chart = ui->spectrumWidget;
    // hideLine reports NoSuchLine when no filtered line exists yet; otherwise the old line is
    // erased before the new one is added.
    if (chart->hideLine("Filtered") != Chart2DViewer::NoSuchLine)
        chart->lines.erase("Filtered");
    chart->addLine("Filtered", frequencies, amplitudes, QColor(255, 0, 0));
    std::cout << "aggiunta linea filtrata" << std::endl;
    chart->showAllLines();
}

void doFilteringDialog::restoreShot()
{
    TraceSet* set = shotTraceSet();
    if (!set)
        return;
    set->hasFiltered = hadFiltered;
    set->showFiltered = hadFiltered;
    set->markChanged();
    for (std::size_t i = 0; i < set->traceSet.size(); ++i) {
        // Saved samples come back only when the shot had them at opening; otherwise every trace's
        // filtered samples are emptied and both flags are false.
        if (hadFiltered && i < savedFiltered.size())
            set->traceSet[i].filtered = savedFiltered[i];
        else
            set->traceSet[i].filtered.clear();  // the dialog's result, never accepted
    }
}
