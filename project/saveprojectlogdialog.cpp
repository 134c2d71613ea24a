#include "project/saveprojectlogdialog.h"

#include "ui_saveprojectlogdialog.h"

#include <QPushButton>
#include <QThread>

#include <memory>

#include "platform/thread_start.h"

namespace {

bool hasSignal(const QObject* source, const char* signature)
{
    return source && source->metaObject()->indexOfSignal(signature) >= 0;
}

}  // namespace

SaveProjectLogDialog::SaveProjectLogDialog(QObject* source, QWidget* parent)
    : QDialog(parent), ui(new Ui::SaveProjectLogDialog), reader(source)
{
    if (objectName().isEmpty())
        setObjectName("SaveProjectLogDialog");
    // Connected first, so that the log shows a stage before any other
    // receiver hears of it.
    connect(this, &SaveProjectLogDialog::stageStarted, this, [this](const QString& text) { ui->log_text->append(text); },
            Qt::QueuedConnection);
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &SaveProjectLogDialog::reject);
    connectStages(source);
}

SaveProjectLogDialog::~SaveProjectLogDialog()
{
    delete ui;
}

// Connected by signature, so that the one dialog serves the reader and the
// writer: a source has the signals of one of the two.
void SaveProjectLogDialog::connectStages(QObject* source)
{
    const std::pair<const char*, const char*> stages[] = {
        {SIGNAL(read_tomo_xml()), SLOT(write_loaded_xml())},
        {SIGNAL(read_traces()), SLOT(write_loaded_traces())},
        {SIGNAL(read_grid()), SLOT(write_loaded_grid())},
        {SIGNAL(read_palettes()), SLOT(write_loaded_palettes())},
        {SIGNAL(read_compressed()), SLOT(write_loaded_compressed())},
        {SIGNAL(read_trace_file(int,int)), SLOT(write_loaded_trace_file(int,int))},
        {SIGNAL(read_grid_part(int,int)), SLOT(write_loaded_grid_part(int,int))},
        {SIGNAL(saved_tomo_xml()), SLOT(write_saved_xml())},
        {SIGNAL(saved_grid()), SLOT(write_saved_grid())},
        {SIGNAL(saved_traces()), SLOT(write_saved_traces())},
        {SIGNAL(saved_palettes()), SLOT(write_saved_palettes())},
        {SIGNAL(saved_compressed()), SLOT(write_saved_compressed())},
        {SIGNAL(saved_completed()), SLOT(close_dialog())},
        {SIGNAL(saved_trace_file(int,int)), SLOT(write_saved_trace_file(int,int))},
    };
    for (const auto& [signal, slot] : stages)
        // SIGNAL() prefixes a code digit that indexOfSignal does not take.
        if (hasSignal(source, signal + 1))
            connect(source, signal, this, slot);
    // The first stage is named from the start, so the log is never empty.
    if (hasSignal(source, "read_compressed()"))
        ui->log_text->append(tr("Extracting..."));
    else if (hasSignal(source, "saved_tomo_xml()"))
        ui->log_text->append(tr("Saving XML..."));
}

void SaveProjectLogDialog::append(const QString& first, const QString& second)
{
    ui->log_text->append(first);
    ui->log_text->append(second);
}

void SaveProjectLogDialog::write_saved_xml() { append(tr("SAVED XML"), tr("Saving grid...")); }
void SaveProjectLogDialog::write_saved_traces() { append(tr("SAVED TRACES"), tr("Saving palettes...")); }
void SaveProjectLogDialog::write_saved_grid() { append(tr("SAVED GRID"), tr("Saving traces...")); }
void SaveProjectLogDialog::write_saved_palettes() { append(tr("SAVED PALETTES"), tr("Compressing...")); }
void SaveProjectLogDialog::write_saved_compressed()
{
    append(tr("COMPRESSED"), tr("Removing temporary files..."));
}
void SaveProjectLogDialog::write_loaded_xml() { append(tr("Loaded XML"), tr("Loading grid...")); }
void SaveProjectLogDialog::write_loaded_traces() { append(tr("Loaded TRACES"), tr("Loading palettes...")); }
void SaveProjectLogDialog::write_loaded_grid()
{
    ui->stage_progress->hide();
    append(tr("Loaded GRID"), tr("Loading traces..."));
}
void SaveProjectLogDialog::write_loaded_compressed() { append(tr("Extracted"), tr("Loading XML")); }

// The trace files are read after the palettes: the dialog stays until the
// worker has ended.
void SaveProjectLogDialog::write_loaded_palettes()
{
    append(tr("Loaded PALETTES"), QString());
    if (!workerRunning)
        accept();
}

void SaveProjectLogDialog::close_dialog()
{
    ui->log_text->append(tr("COMPLETED"));
    if (!workerRunning)
        accept();
}

void SaveProjectLogDialog::write_loaded_trace_file(int k, int n)
{
    ui->file_progress->setText(tr("Reading trace file %1 of %2").arg(k).arg(n));
}

// The bar shows from the grid's first measured step until the stage ends.
void SaveProjectLogDialog::write_loaded_grid_part(int done, int total)
{
    ui->stage_progress->setRange(0, total);
    ui->stage_progress->setValue(done);
    ui->stage_progress->show();
}

void SaveProjectLogDialog::write_saved_trace_file(int k, int n)
{
    ui->file_progress->setText(tr("Saving trace file %1 of %2").arg(k).arg(n));
}

// Cancel, Escape and the title bar's close button: the worker is asked to
// stop; the dialog closes when it has.
void SaveProjectLogDialog::reject()
{
    if (!workerRunning) {
        QDialog::reject();
        return;
    }
    if (requestCancel)
        requestCancel();
    ui->log_text->append(tr("Cancelling..."));
    if (QPushButton* cancel = ui->buttonBox->button(QDialogButtonBox::Cancel))
        cancel->setEnabled(false);
}

void SaveProjectLogDialog::workerEnded()
{
    workerRunning = false;
    accept();
}

void SaveProjectLogDialog::runWorker(const std::function<void()>& work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    // finished is emitted on the worker thread: it arrives queued, after
    // every stage signal the work emitted.
    connect(thread.get(), &QThread::finished, this, &SaveProjectLogDialog::workerEnded);
    workerRunning = true;
    if (!startQThread(*thread)) {
        workerRunning = false;
        work();
        return;
    }
    exec();
    // The dialog only ends when the worker has (or when the application
    // quits under it): then ask the worker to stop before waiting for it.
    if (workerRunning && requestCancel)
        requestCancel();
    thread->wait();
    workerRunning = false;
}
