/*
 * Restores the reference model in two stages, each run beside the event loop behind a progress
 * dialog modal to the window. First a ModelRestore is built from the document with a shared stop
 * flag and a shot counter, which a 100 ms timer copies into the dialog. A cancel or failed build
 * frees the copy and returns false before anything is handed over. Otherwise the model is handed
 * to the document, Cancel is removed, and the velocity layer, section, ray lines and ray
 * fingerprint are built into a local RestoredProfile. That profile is moved into the caller's only
 * at the end.
 */
#include "shell/model_restore_progress.h"

#include "document/logger.h"
#include "document/tomodocument.h"
#include "tomography/model_restore.h"
#include "views/rays_fingerprint.h"
#include "widgets/beside_event_loop.h"
#include "widgets/stop_request_progress_dialog.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vtkDoubleArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStructuredGrid.h>

namespace {

QString tracingLabel(int traced, int shots)
{
    return QCoreApplication::translate("morvelian_MainWindows",
                                       "Tracing the rays of the previous model: %1 of %2 shots")
        .arg(traced)
        .arg(shots);
}

}  // namespace

bool restoreModelWithProgress(TomoDocument& doc, const ProfileLayerData& shown, QWidget* window, Logger* logger,
                              RestoredProfile& profile)
{
    const int shots = int(doc.ttArray.size());
    StopRequestProgressDialog progress(tracingLabel(0, shots),
                                       QCoreApplication::translate("morvelian_MainWindows", "Cancel"), 0, shots,
                                       window);
    progress.setObjectName("restoreProgress");
    progress.setWindowTitle(QCoreApplication::translate("morvelian_MainWindows", "Restore previous model"));
    // Modal to the window: nothing changes the document the rays are traced
    // from, and nothing else starts, until the restore has ended.
    progress.makeWindowModal();
    // The stop flag and the counter are shared between the build and the GUI-side dialog and
    // timer, hence atomics.
    std::atomic<bool> stop{false};
    progress.whenStopRequested([&stop, logger] {
        logger->log("Restore previous model stopped by the user", 0);
        stop = true;
    });
    std::atomic<int> traced{0};
    QTimer counting;
    counting.setInterval(100);
    // The dialog only moves forward: label and value change together, and only when more shots are
    // done. For example, if the counter jumps from 3 to 7 between ticks, the next tick shows 7 of
    // N.
    QObject::connect(&counting, &QTimer::timeout, &progress, [&] {
        const int done = traced.load();
        if (done > progress.value()) {
            progress.setLabelText(tracingLabel(done, shots));
            progress.setValue(done);
        }
    });
    progress.show();
    counting.start();

    auto restore = std::make_unique<ModelRestore>(doc);
    bool built = false;
    runBesideTheEventLoop([&] { built = restore->build(doc, &stop, &traced); }, &stop);
    counting.stop();
    // The stop flag is checked as well as the result, so a stop that arrives after build()
    // returned true still discards the copy.
    if (!built || stop) {
        // The copy holds a grid and rays of the survey's size.
        runBesideTheEventLoop([&] { restore.reset(); });
        progress.hide();
        return false;
    }
    // From here on the document holds the restored model: Cancel is past.
    progress.whenStopRequested([] {});
    progress.setCancelButton(nullptr);
    progress.setLabelText(QCoreApplication::translate("morvelian_MainWindows", "Drawing the previous model..."));
    restore->handOverTo(doc);
    // The profile starts from a copy of the shown layers, with an empty section, no rays and
    // fingerprint 0. Each of these is filled in beside the event loop.
    RestoredProfile made{shown, {}, {}, 0};
    runBesideTheEventLoop([&] {
        restore.reset();  // the model replaced, its grid and rays
        made.layers.buildVelocityLayerOf(&doc);
        made.section = ProfileSection::cut(made.layers.grid, made.layers.attachableArray(ProfileLayer::Velocity));
        made.rays = vtkViewer::rayLinesOf(&doc);
        made.raysPrint = raysFingerprint(&doc);
    });
    progress.hide();
    // The caller's profile is written only here, so a false return leaves it untouched.
    profile = std::move(made);
    return true;
}
