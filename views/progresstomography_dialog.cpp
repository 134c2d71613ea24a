/*
 * Shows a running inversion's progress: a log text rebuilt in full on each new line, a label for
 * the tracing under way, and a bar driven by the public counters done, within and total. total
 * comes from setIterations. done is set from outside. showTracing moves the bar within an
 * iteration, updateProgress shows the counters, and showRunEnd fills the bar. The bar always
 * counts 0..100 as (done + within), capped at total, over total. Whether OK, Escape or the close
 * button hide the window depends on keepShown, which setKeepShown also mirrors in the OK button.
 */
#include "views/progresstomography_dialog.h"

#include "ui_progresstomography_dialog.h"

#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>

ProgressTomography_Dialog::ProgressTomography_Dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::ProgressTomography_Dialog)
{
    ui->setupUi(this);
}

ProgressTomography_Dialog::~ProgressTomography_Dialog()
{
    delete ui;
}

void ProgressTomography_Dialog::setIterations(int n)
{
    total = n;
    // The bar's range stays 0..100 whatever n is; n only becomes the divisor.
    ui->progressBar->setRange(0, 100);
}

void ProgressTomography_Dialog::appendIterationLog()
{
    appendIterationLog(QString());
}

void ProgressTomography_Dialog::appendIterationLog(const QString& figure)
{
    // done is a double shown as an integer, so 2.7 gives "Completed iteration 2".
    logText += tr("Completed iteration ").toStdString() + std::to_string(static_cast<long long>(done));
    if (!figure.isEmpty())
        logText += ": " + figure.toStdString();
    logText += "\n";
    // The whole log is set again and repainted at once, so the line shows even before pending
    // events are processed.
    ui->textBrowser->setText(QString::fromStdString(logText));
    ui->textBrowser->repaint();
}

void ProgressTomography_Dialog::appendLine(const QString& line)
{
    logText += line.toStdString() + "\n";
    ui->textBrowser->setText(QString::fromStdString(logText));
    ui->textBrowser->repaint();
}

void ProgressTomography_Dialog::showRunEnd(const QString& reason)
{
    appendLine(reason);
    ui->tracingLabel->clear();
    within = 0.0;
    done = total;
    updateProgress();
}

void ProgressTomography_Dialog::updateProgress()
{
    // A run of no iterations has no share to show.
    if (total > 0.0)
        ui->progressBar->setValue(static_cast<int>(std::min(done + within, total) / total * 100.0));
    ui->progressBar->repaint();
    QCoreApplication::processEvents();
}

void ProgressTomography_Dialog::showTracing(const QString& line, double share)
{
    ui->tracingLabel->setText(line);
    // within only grows and stays below 1, so the bar never reaches the next iteration's mark
    // before done does; only showRunEnd sets it back to 0.
    within = std::max(within, std::clamp(share, 0.0, 0.99));
    if (total > 0.0)
        ui->progressBar->setValue(std::max(ui->progressBar->value(),
                                           static_cast<int>(std::min(done + within, total) / total * 100.0)));
}

void ProgressTomography_Dialog::setKeepShown(bool keep)
{
    keepShown = keep;
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!keep);
}

void ProgressTomography_Dialog::accept()
{
    if (!keepShown)
        QDialog::accept();
}

// Escape and the close button come here too.
void ProgressTomography_Dialog::reject()
{
    if (!keepShown)
        QDialog::reject();
}

void ProgressTomography_Dialog::on_buttonBox_rejected()
{
    if (keepShown) {
        // The request stands: a second press has nothing more to ask.
        ui->buttonBox->button(QDialogButtonBox::Cancel)->setEnabled(false);
        ui->textBrowser->append(tr("Stopping ..."));
    }
    // stopped is emitted on every Cancel, whether the window is kept shown or not.
    emit stopped();
}
