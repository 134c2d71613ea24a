// Pictures of the exports: one 4096-pixel profile picture of a 240 x 60 grid
// in each style, and the whole picture set of the field line (ten profile
// views, the chart, nine trace pictures). Renders: run under xvfb-run -a.
#include "bench_util.h"
#include "synthetic_profile.h"

#include "document/tomodocument.h"
#include "export/picture_set.h"
#include "tests/common/field_survey.h"
#include "tomography/tomogrid.h"
#include "views/vtk_opengl_bridge.h"
#include "views/vtkviewer.h"

#include <QApplication>
#include <QDir>
#include <QSurfaceFormat>
#include <cmath>
#include <vtkContourFilter.h>
#include <vtkStructuredGrid.h>

namespace {

// Builds the velocity layer before the derived layers and the palette, because the palette's range
// is read from the velocity layer and is only there once that layer exists.
void buildLayers(vtkViewer& view)
{
    view.buildVelocityLayer();
    view.buildDerivedLayers();
    // The first built-in palette, stretched so its colours run from the lowest to the highest
    // velocity in the grid.
    ColorPalette palette = builtInPalettes().front();
    palette.min_db = view.layerRange(ProfileLayer::Velocity).first;
    palette.max_db = view.layerRange(ProfileLayer::Velocity).second;
    view.setPalette(palette);
}

// Renders the synthetic profile once untimed, then reports the median of five renders for each
// engine.
void profilePictures(const QString& folder)
{
    TomoDocument doc;
    bench::makeSyntheticProfile(doc);
    vtkViewer view;
    view.setTomoDocument(&doc);
    buildLayers(view);
    const QColor background(235, 235, 235);
    const QString path = folder + "/profile.png";
    view.saveProfileImage(5, path, background, false, true, 4096, 1.0);  // fonts and shaders
    // Both engines get the same view type (5), width (4096 pixels) and file, so their two medians
    // can be set side by side.
    bench::report("profile_picture_plain", bench::medianSeconds(5, [&] {
                      view.saveProfileImage(5, path, background, false, true, 4096, 1.0);
                  }) * 1000.0, "ms");
    bench::report("profile_picture_new_engine", bench::medianSeconds(5, [&] {
                      view.saveProfileImageNewEngine(5, path, background, false, true, 4096, 1.0);
                  }) * 1000.0, "ms");
}

void fieldSurveyPictureSet(const QString& folder)
{
    TomoDocument doc;
    QStringList files;
    for (int shot = 101; shot <= 109; ++shot)
        files << QString::fromStdString(field_survey::folder() + std::to_string(shot) + ".dat");
    // A load that returns anything but 0 ends this part with nothing reported.
    if (doc.loadSeismicFiles(files) != 0)
        return;
    doc.buildShotsFromHeaders();
    // Hand picks are loaded for three of the nine shots only.
    field_survey::loadHandPicks(doc, 0, field_survey::folder() + "101.txt");
    field_survey::loadHandPicks(doc, 7, field_survey::folder() + "108.txt");
    field_survey::loadHandPicks(doc, 8, field_survey::folder() + "109.txt");
    const double length = doc.prepareGridExtent();
    // Cells 1.5 m wide and 16 deep: a line of 69 m gives ceil(69 / 1.5) = 46 columns.
    doc.buildGrid(int(std::ceil(length / 1.5)), 16, 1.5, 3);
    doc.runTomography(2, 2, true, true, 0, false, doc.relaxationFactor);
    doc.smoothInfoDensity(true, 0, 2, false);
    vtkViewer view;
    view.setTomoDocument(&doc);
    buildLayers(view);
    auto contours = vtkSmartPointer<vtkContourFilter>::New();
    contours->SetInputData(view.grid);
    const auto [low, high] = view.layerRange(ProfileLayer::Velocity);
    // Five levels evenly spaced inside the velocity range, at 1/6 to 5/6 of it: from 500 to 3500
    // m/s they fall at 1000, 1500, 2000, 2500 and 3000 m/s.
    for (int i = 0; i < 5; ++i)
        contours->SetValue(i, low + (high - low) * (i + 1) / 6.0);
    view.contourFilter = contours;
    view.showType = 2;

    ExportChoices choices;
    choices.traces = choices.travelTimes = true;
    choices.profileTypes = {5, 4, 2, 3, 7, 13, 9, 15, 8, 14};
    choices.background = QColor(235, 235, 235);
    choices.basename = "Figure";
    PictureSources sources;
    sources.view = &view;
    sources.document = &doc;
    sources.choices = choices;
    // The job list is built once, outside the timing, so each of the three runs times only the
    // writing, and each run overwrites the same Figure_ files.
    const std::vector<PictureJob> jobs = pictureJobs(folder + "/Figure_", choices, doc);
    bench::report("picture_set_field_survey", bench::medianSeconds(3, [&] {
                      for (const PictureJob& job : jobs)
                          writePicture(job, sources);
                  }), "s");
}

} // namespace

int main(int argc, char** argv)
{
    // With no X display the bench exits with 0 and reports nothing.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return 0;  // the pictures render through X
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The default surface format is set before the QApplication is made, which Qt needs for it to
    // reach the OpenGL contexts.
    QSurfaceFormat::setDefaultFormat(VtkOpenGLBridge::defaultFormat());
    QApplication app(argc, argv);
    const QString folder = QDir::tempPath() + "/morvelian_pictures_bench";
    QDir().mkpath(folder);
    profilePictures(folder);
    if (field_survey::available())
        fieldSurveyPictureSet(folder);
    QDir(folder).removeRecursively();
    return 0;
}
