// Saving and opening a large project: 48 shots of 96 traces x 4000 samples
// (SEG-2 files written here; another size with "SHOTSxTRACESxSAMPLES", e.g.
// 100x240x8000 for a project of 700 MB) and an inversion result on a 240 x
// 60 grid. Beside them what the same work takes plainly: bsdtar storing the
// shot files in a ZIP, and bsdtar extracting the project followed by a read
// of the extracted shot files.
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "bench/bench_util.h"
#include "bench/synthetic_seg2_file.h"
#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "project/archive/project_reader.h"
#include "project/archive/project_writer.h"
#include "tomography/tomogrid.h"

namespace {

namespace fs = std::filesystem;

void shell(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "project_bench: '%s' failed\n", command.c_str());
}


int kShots = 48, kTraces = 96, kSamples = 4000;

TomoDocument largeSurvey(const std::string& folder)
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    QStringList files;
    for (int s = 0; s < kShots; ++s)
        files << QString::fromStdString(bench::writeSyntheticSeg2Shot(
            folder + "shot" + std::to_string(s) + ".sg2", s, kTraces, kSamples, [&](int, int) { return noise(random); }));
    TomoDocument doc;
    doc.loadSeismicFiles(files);
    doc.buildShotsFromHeaders();
    for (TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t j = 0; j < shot.ttMisurati.size(); ++j)
            shot.ttMisurati[j] = std::abs(double(j) - shot.shotPos2d.x) / 1500.0;
    const double length = doc.prepareGridExtent();
    doc.buildGrid(240, 60, length / 240.0, 6);
    std::vector<double> slowness = doc.grid->slownessVector();
    for (std::size_t i = 0; i < slowness.size(); ++i)
        slowness[i] *= 1.0 + 0.1 * std::sin(double(i));
    doc.grid.reset(new TomoGrid(doc.grid->righe, doc.grid->col, doc.grid->nV, doc.grid->aLato, slowness,
                                doc.grid->drawFlags(), doc.grid->attenuationVector(), *doc.topography));
    doc.has_tomographic_info = true;
    doc.resizeInfoDensity();
    doc.title = "large line";
    return doc;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::sscanf(argv[1], "%dx%dx%d", &kShots, &kTraces, &kSamples) != 3)
        return 2;
    const std::string folder = (fs::temp_directory_path() / "morvelian_bench_project").string() + "/";
    fs::remove_all(folder);
    fs::create_directories(folder + "work");
    const TomoDocument doc = largeSurvey(folder);
    const std::string archive = folder + "large.morvl";

    QStringList shotFiles;
    std::uint64_t shotBytes = 0;
    for (const TraceSet& set : doc.traceSets) {
        shotFiles << QString::fromStdString(fs::path(set.filename).filename().string());
        shotBytes += fs::file_size(set.filename);
    }
    const int runs = shotBytes > (std::uint64_t(200) << 20) ? 1 : 3;
    const std::string plainZip = folder + "plain.zip";
    const double plainSaveSeconds = bench::medianSeconds(runs, [&] {
        fs::remove(plainZip);
        shell("cd '" + folder + "' && bsdtar --format zip --options zip:compression=store -cf '" + plainZip + "' " +
              shotFiles.join(' ').toStdString());
    });

    int saved = 0;
    const double saveSeconds = bench::medianSeconds(runs, [&] {
        ProjectWriter writer;
        saved |= writer.save(archive, doc);
    });
    int loaded = 0;
    const double loadSeconds = bench::medianSeconds(runs, [&] {
        projectReader reader;
        ProjectContent content;
        loaded |= reader.load(archive, folder + "work/", content);
    });
    if (saved != 0 || loaded != 0) {
        std::fprintf(stderr, "project_bench: save %d, load %d\n", saved, loaded);
        return 1;
    }
    const std::string plainFolder = folder + "plain/";
    const double plainLoadSeconds = bench::medianSeconds(runs, [&] {
        fs::remove_all(plainFolder);
        fs::create_directories(plainFolder);
        shell("bsdtar -xf '" + archive + "' -C '" + plainFolder + "'");
        QStringList extracted;
        for (const QString& name : shotFiles)
            extracted << QString::fromStdString(plainFolder) + name;
        TomoDocument read;
        read.loadSeismicFiles(extracted);
    });
    bench::report("project_shot_files_large", double(shotBytes) / 1e6, "MB");
    bench::report("project_save_large", saveSeconds, "s");
    bench::report("project_save_plain_zip_large", plainSaveSeconds, "s");
    bench::report("project_load_large", loadSeconds, "s");
    bench::report("project_load_plain_extract_and_read_large", plainLoadSeconds, "s");
    bench::report("project_archive_large", double(fs::file_size(archive)) / 1e6, "MB");
    bench::report("project_load_average", bench::loadAverage(), "");
    fs::remove_all(folder);
    return 0;
}
