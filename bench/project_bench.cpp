// Saving and opening a large project: 48 shots of 96 traces x 4000 samples
// (SEG-2 files written here) and an inversion result on a 240 x 60 grid.
#include <QStringList>

#include <cmath>
#include <cstdio>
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

constexpr int kShots = 48, kTraces = 96, kSamples = 4000;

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

int main()
{
    const std::string folder = (fs::temp_directory_path() / "morvelian_bench_project").string() + "/";
    fs::remove_all(folder);
    fs::create_directories(folder + "work");
    const TomoDocument doc = largeSurvey(folder);
    const std::string archive = folder + "large.morvl";

    int saved = 0;
    const double saveSeconds = bench::medianSeconds(3, [&] {
        ProjectWriter writer;
        saved |= writer.save(archive, doc);
    });
    int loaded = 0;
    const double loadSeconds = bench::medianSeconds(3, [&] {
        projectReader reader;
        ProjectContent content;
        loaded |= reader.load(archive, folder + "work/", content);
    });
    if (saved != 0 || loaded != 0) {
        std::fprintf(stderr, "project_bench: save %d, load %d\n", saved, loaded);
        return 1;
    }
    bench::report("project_save_large", saveSeconds, "s");
    bench::report("project_load_large", loadSeconds, "s");
    bench::report("project_archive_large", double(fs::file_size(archive)) / 1e6, "MB");
    fs::remove_all(folder);
    return 0;
}
