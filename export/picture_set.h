#pragma once
// The picture set: what the user chose in the export options dialog, the
// list of files that gives, and the writing of the list with a question
// before an existing file is replaced and a progress dialog whose Cancel
// stops after the current picture. The reports reuse the choices and the
// check of what pictures the survey and the profile view can deliver.

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class Logger;
class QWidget;
class TomoDocument;
class selectExport;
class vtkViewer;

// Picture kinds besides the profile pictures (whose kind is their show type).
constexpr int kTracePicture = 0;
constexpr int kTravelTimePicture = 1;

// The choices of an accepted dialog, copied out before it is deleted.
struct ExportChoices {
    bool traces = false;
    bool travelTimes = false;
    std::vector<int> profileTypes;  // chosen profile pictures, in the order of the files
    QColor background;
    bool equidistantLabels = false;
    bool horizontalColorBar = true;
    bool newEngine = true;
    double fontScale = 1.0;
    int numberOfLabels = 1;
    QString basename;
};

ExportChoices exportChoices(const selectExport& dialog);

// Makes the pictures that can be drawn now choosable: the profile views the
// profile view can render (a profile, rays, isolines), the traces when a shot
// has a loaded trace set, the chart when there are picks.
void offerAvailablePictures(selectExport& dialog, const TomoDocument& document, vtkViewer& view);

// The profile pictures' file names after the prefix, by show type.
QString profilePictureName(int type);

struct PictureJob {
    QString path;
    bool exists = false;  // a file of that path existed when the list was built
    int kind = 0;         // kTracePicture, kTravelTimePicture or a profile's show type
    int shot = -1;        // trace pictures: the shot's index
};

// Profile pictures, chart, then one trace picture per shot with a loaded
// trace set; each path is the prefix and the file name.
std::vector<PictureJob> pictureJobs(const QString& prefix, const ExportChoices& choices,
                                    const TomoDocument& document);

// What the pictures are drawn from.
struct PictureSources {
    vtkViewer* view = nullptr;
    TomoDocument* document = nullptr;
    Logger* logger = nullptr;
    ExportChoices choices;
    int contourLabels = 1;  // the view's label density for the profile pictures
};

// Draws and writes one picture; false when it could not be drawn or written.
bool writePicture(const PictureJob& job, const PictureSources& sources);

struct PictureSetResult {
    QStringList written;
    QStringList failed;
    bool cancelled = false;
};

// Writes the list in order behind a modal progress dialog over `parent`.
// An existing file is replaced only after Confirm_File_Replace: Yes, Yes to
// All (asks no more), No (skips it) or Cancel (stops; what is written stays).
PictureSetResult writePictureSet(const std::vector<PictureJob>& jobs, const PictureSources& sources,
                                 QWidget* parent);
