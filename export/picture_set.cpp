/*
 * Turns the export options dialog into a list of picture files and writes that list. One table of
 * profile show types, file names and dialog members drives the dialog's offers, the copied
 * choices, the file names and the order of the files. pictureJobs builds the list from the
 * choices, writePictureSet walks it with a progress dialog and replace questions, and writePicture
 * draws each item: the chart and trace pictures from the document, the profile pictures through
 * the profile view.
 */
#include "export/picture_set.h"

#include "document/tomodocument.h"
#include "export/confirm_file_replace.h"
#include "export/result_pictures.h"
#include "export/selectexport.h"
#include "views/vtkviewer.h"
#include "widgets/picture_file.h"
#include "widgets/shown_painted.h"
#include "widgets/stop_request_progress_dialog.h"
#include "widgets/wait_cursor.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Pixel width handed to the view for every profile picture.
constexpr int kProfilePictureWidth = 4096;

// One profile picture: its show type, its file name after the prefix, the dialog member telling
// whether it was chosen and the dialog setter that offers it.
struct ProfileChoice {
    int type;
    const char* fileName;
    bool selectExport::*flag;
    void (selectExport::*offer)(bool);
};

// In the order the picture set writes them.
const ProfileChoice kProfileChoices[] = {
    {5, "profile.png", &selectExport::exportProf, &selectExport::setExportProf},
    {4, "profile_rays.png", &selectExport::exportProfVelocityRays, &selectExport::setExportProfVelocityRays},
    {2, "profile_isolines.png", &selectExport::exportProfIsolines, &selectExport::setExportProfIsolines},
    {3, "profile_isolines_filled.png", &selectExport::exportProfIsolinesFilled,
     &selectExport::setExportProfIsolinesFilled},
    {7, "profile_vertical_gradient.png", &selectExport::exportProfGradient, &selectExport::setExportProfGradient},
    {13, "profile_laplacian_gradient.png", &selectExport::exportProfLaplacian, &selectExport::setExportProfLaplacian},
    {9, "profile_gradient_rays.png", &selectExport::exportProfGradientRays, &selectExport::setExportProfGradientRays},
    {15, "profile_laplacian_gradient_rays.png", &selectExport::exportProfLaplacianRays,
     &selectExport::setExportProfLaplacianRays},
    {8, "profile_gradient_isolines.png", &selectExport::exportProfIsolinesOnGradient,
     &selectExport::setExportProfIsolinesOnGradient},
    {14, "profile_laplacian_isolines.png", &selectExport::exportProfIsolinesOnLaplacian,
     &selectExport::setExportProfIsolinesOnLaplacian},
};

// False for a document with no shots.
bool anyTracePicture(const TomoDocument& document)
{
    for (std::size_t shot = 0; shot < document.ttArray.size(); ++shot)
        if (hasTracePicture(document, int(shot)))
            return true;
    return false;
}

} // namespace

ExportChoices exportChoices(const selectExport& dialog)
{
    ExportChoices choices;
    choices.traces = dialog.exportTraces;
    choices.travelTimes = dialog.exportTT;
    // Walking the table, not the dialog, puts the chosen types in file order.
    for (const ProfileChoice& choice : kProfileChoices)
        if (dialog.*choice.flag)
            choices.profileTypes.push_back(choice.type);
    choices.background = dialog.backgroundColor;
    choices.equidistantLabels = dialog.exportEquidistantLabels;
    choices.horizontalColorBar = dialog.exportHorizontalColorBar;
    choices.newEngine = dialog.usesNewEngine;
    choices.fontScale = dialog.fontScaleFactor;
    choices.numberOfLabels = dialog.numberOfLabels;
    choices.basename = dialog.getBasename();
    return choices;
}

void offerAvailablePictures(selectExport& dialog, const TomoDocument& document, vtkViewer& view)
{
    // Each profile picture is offered only when the view can render its type at this moment.
    for (const ProfileChoice& choice : kProfileChoices)
        (dialog.*choice.offer)(view.canRenderPicture(choice.type));
    dialog.setExportTraces(anyTracePicture(document));
    dialog.setExportTT(document.hasTravelTimes());
}

QString profilePictureName(int type)
{
    for (const ProfileChoice& choice : kProfileChoices)
        if (choice.type == type)
            return choice.fileName;
    return QString();
}

std::vector<PictureJob> pictureJobs(const QString& prefix, const ExportChoices& choices,
                                    const TomoDocument& document)
{
    std::vector<PictureJob> jobs;
    auto add = [&](const QString& name, int kind, int shot) {
        PictureJob job;
        job.path = prefix + name;
        job.exists = QFileInfo::exists(job.path);
        job.kind = kind;
        job.shot = shot;
        jobs.push_back(job);
    };
    // The outer loop over the table keeps the file order whatever the order of profileTypes, and a
    // type not in the table gives no file. Example: prefix "/out/a_" and type 4 give
    // "/out/a_profile_rays.png".
    for (const ProfileChoice& choice : kProfileChoices)
        for (int type : choices.profileTypes)
            if (type == choice.type)
                add(choice.fileName, type, -1);
    if (choices.travelTimes)
        add("traveltimes.png", kTravelTimePicture, -1);
    // Trace files are named by the shot's index, so a shot without a trace picture leaves a gap:
    // trace_0.png, then trace_2.png.
    if (choices.traces)
        for (std::size_t shot = 0; shot < document.ttArray.size(); ++shot)
            if (hasTracePicture(document, int(shot)))
                add("trace_" + QString::number(shot) + ".png", kTracePicture, int(shot));
    return jobs;
}

bool writePicture(const PictureJob& job, const PictureSources& sources)
{
    if (job.kind == kTravelTimePicture)
        return savePictureBesideTheEventLoop(
            travelTimeChartPicture(sources.document, false, sources.choices.fontScale), job.path);
    if (job.kind == kTracePicture)
        return savePictureBesideTheEventLoop(tracePicture(sources.document, job.shot, sources.logger), job.path);
    // Any other kind is a profile show type, which only the view can draw; without a view the
    // picture counts as not written.
    if (!sources.view)
        return false;
    const ExportChoices& c = sources.choices;
    sources.view->setNumberOfContourLabels(sources.contourLabels);
    // The choice of engine picks which of the view's two save methods draws the picture; both get
    // the same options and width.
    if (c.newEngine)
        return sources.view->saveProfileImageNewEngine(job.kind, job.path, c.background, c.equidistantLabels,
                                                       c.horizontalColorBar, kProfilePictureWidth, c.fontScale);
    return sources.view->saveProfileImage(job.kind, job.path, c.background, c.equidistantLabels,
                                          c.horizontalColorBar, kProfilePictureWidth, c.fontScale);
}

PictureSetResult writePictureSet(const std::vector<PictureJob>& jobs, const PictureSources& sources,
                                 QWidget* parent)
{
    PictureSetResult result;
    StopRequestProgressDialog progress(QCoreApplication::translate("PictureSet", "Writing the pictures..."),
                                       QCoreApplication::translate("PictureSet", "Cancel"), 0, int(jobs.size()),
                                       parent);
    progress.setWindowTitle(QCoreApplication::translate("PictureSet", "Images"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Painted before the first picture keeps the event loop busy.
    progress.setValue(0);
    showPainted(progress);
    bool replaceAll = false;
    // Before each job the bar shows how many are done and pending events are handled, so a Cancel
    // click is seen here; the picture being written is never cut short.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const PictureJob& job = jobs[i];
        progress.setLabelText(
            QCoreApplication::translate("PictureSet", "Writing %1").arg(QFileInfo(job.path).fileName()));
        progress.setValue(int(i));
        QCoreApplication::processEvents();
        if (progress.stopRequested()) {
            result.cancelled = true;
            break;
        }
        // `exists` was taken when the list was built. No skips the file, which then appears in
        // neither result list; Yes to All stops the questions for the rest of the set; any other
        // answer, such as Cancel, ends the set with what is already written kept.
        if (job.exists && !replaceAll) {
            Confirm_File_Replace question(job.path);
            const int answer = question.exec();
            if (answer == QMessageBox::No)
                continue;
            if (answer == QMessageBox::YesToAll)
                replaceAll = true;
            else if (answer != QMessageBox::Yes) {
                result.cancelled = true;
                break;
            }
        }
        bool written = false;
        {
            // The wait cursor covers only the drawing and writing, not the question above it.
            WaitCursor wait;
            written = writePicture(job, sources);
        }
        (written ? result.written : result.failed) << job.path;
    }
    // The bar reaches its maximum whether the set ran to its end or stopped early.
    progress.setValue(int(jobs.size()));
    return result;
}
