// Saving and opening a large project: 48 shots of 96 traces x 4000 samples
// (SEG-2 files written here; another size with "SHOTSxTRACESxSAMPLES", e.g.
// 100x240x8000 for a project of 700 MB) and an inversion result as a run
// leaves it (link times scaled from the model before), its rays traced, on a
// 240 x 60 grid (with "--dialog-grid" the grid the grid dialog
// offers: a quarter of the receiver spacing, half the line deep, 6 nodes per
// side). Opening is what Load Project does before it builds the views: the
// reader, then the rays (stored with the project; the figure "traced" is the
// same project without them, its rays traced again; the rays opened are
// checked against those saved). Beside them what the
// same work takes plainly: bsdtar storing the shot files in a ZIP (also
// followed by a sync of the file, as Save commits its archive), and
// bsdtar extracting the project followed by a read of the extracted shot
// files. Wall seconds, and processor seconds of every thread and child; the
// ratios of opening and saving to their plain counterparts, and of a save
// until its archive was complete, before the commit; the resident
// memory before the first opening and the most held while it ran.
#include <QStringList>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>

#include "bench/bench_util.h"
#include "bench/model_with_rays.h"
#include "bench/synthetic_seg2_file.h"
#include "document/text_helpers.h"
#include "document/tomodocument.h"
#include "project/archive/project_reader.h"
#include "project/archive/project_writer.h"
#include "tomography/grid_build.h"
#include "tomography/tomogrid.h"

namespace {

namespace fs = std::filesystem;

void shell(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "project_bench: '%s' failed\n", command.c_str());
}


int kShots = 48, kTraces = 96, kSamples = 4000;
bool dialogGrid = false;

double processorSecondsSoFar()
{
    double seconds = 0.0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage use{};
        getrusage(who, &use);
        seconds += double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    }
    return seconds;
}

// Wall and processor seconds of one run of work.
struct Cost {
    double wall = 0.0, processor = 0.0;
};
template <class F>
Cost costOf(F&& work)
{
    const double processor = processorSecondsSoFar();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processorSecondsSoFar() - processor};
}

// Each piece of work run in turn with the others, runs times; of each, the
// run whose wall time is the median. Each round starts one further along, so
// that each piece follows each other in turn: how fast this machine takes a
// file's bytes depends on what the work before left behind. Before each run
// its untimed preparation, if it has one.
struct Work {
    std::function<void()> run;
    std::function<void()> prepare = [] {};
};
std::vector<Cost> interleavedMedians(int runs, const std::vector<Work>& works)
{
    std::vector<std::vector<Cost>> costs(works.size());
    for (int i = 0; i < runs; ++i)
        for (std::size_t k = 0; k < works.size(); ++k) {
            const std::size_t w = (std::size_t(i) + k) % works.size();
            works[w].prepare();
            costs[w].push_back(costOf(works[w].run));
        }
    std::vector<Cost> medians;
    for (std::vector<Cost>& c : costs) {
        std::sort(c.begin(), c.end(), [](const Cost& a, const Cost& b) { return a.wall < b.wall; });
        medians.push_back(c[c.size() / 2]);
    }
    return medians;
}

void reportCost(const std::string& name, const Cost& cost)
{
    bench::report(name, cost.wall, "s");
    bench::report(name + "_processor", cost.processor, "s");
}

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
    if (dialogGrid) {
        const GridExtent extent = gridExtentOf(doc);
        const double cell = extent.cellSizeHint;
        doc.buildGrid(int(gridColumnsFor(extent.length, cell)), int(std::round(extent.length / 2.0 / cell)), cell, 6);
    } else {
        doc.buildGrid(240, 60, length / 240.0, 6);
    }
    bench::giveModelWithRays(doc);
    doc.title = "large line";
    return doc;
}

// What Load Project does before it builds the views: the reader, then the
// rays when the project did not bring them.
int openProject(const std::string& archive, const std::string& work, ProjectContent& content)
{
    projectReader reader;
    const int status = reader.load(archive, work, content);
    TomoDocument& loaded = content.document;
    if (status == ProjectDone && loaded.has_tomographic_info && loaded.grid && !content.raysFromArchive)
        loaded.traceRaysThreaded();
    return status;
}

// The rays, ray hits and coverage to the last digit; the computed times to
// 1e-9 of themselves (the opened grid's link times are built anew).
bool sameRays(const TomoDocument& a, const TomoDocument& b)
{
    if (a.rays != b.rays || a.rayHits != b.rayHits || a.coverage != b.coverage || a.ttArray.size() != b.ttArray.size())
        return false;
    for (std::size_t s = 0; s < a.ttArray.size(); ++s) {
        const std::vector<double>&x = a.ttArray[s].ttCalcolati, &y = b.ttArray[s].ttCalcolati;
        if (x.size() != y.size())
            return false;
        for (std::size_t j = 0; j < x.size(); ++j)
            if (!(std::abs(x[j] - y[j]) <= 1e-9 * std::abs(y[j])))
                return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dialog-grid") == 0)
            dialogGrid = true;
        else if (std::sscanf(argv[i], "%dx%dx%d", &kShots, &kTraces, &kSamples) != 3)
            return 2;
    }
    std::cout.setstate(std::ios::failbit);  // the tracing reports every shot
    const std::string folder = (fs::temp_directory_path() / "morvelian_bench_project").string() + "/";
    fs::remove_all(folder);
    fs::create_directories(folder + "work");
    TomoDocument doc = largeSurvey(folder);
    const std::string archive = folder + "large.morvl";
    const std::string archiveTraced = folder + "traced.morvl";

    QStringList shotFiles;
    std::uint64_t shotBytes = 0;
    for (const TraceSet& set : doc.traceSets) {
        shotFiles << QString::fromStdString(fs::path(set.filename).filename().string());
        shotBytes += fs::file_size(set.filename);
    }
    // Each figure and its plain counterpart are taken in turns, five times,
    // and the median of each kept: one run apiece left them minutes apart
    // under whatever else the machine was doing, the disk's writeback of the
    // last archive among it.
    const int runs = 5;
    const std::string plainZip = folder + "plain.zip";
    const auto plainSave = [&] {
        shell("cd '" + folder + "' && bsdtar --format zip --options zip:compression=store -cf '" + plainZip + "' " +
              shotFiles.join(' ').toStdString());
    };
    // Save commits its archive to the disk before it reports success, which a
    // plain bsdtar does not: the same ZIP followed by a sync of the file.
    const auto plainSyncedSave = [&] {
        plainSave();
        shell("sync '" + plainZip + "'");
    };
    int saved = 0;
    // Of each save, how long until its archive was complete, before it was
    // committed to the disk: the work a plain bsdtar does.
    std::vector<double> untilWritten;
    const auto save = [&] {
        ProjectWriter writer;
        const auto start = std::chrono::steady_clock::now();
        QObject::connect(&writer, &ProjectWriter::saved_compressed, [&] {
            untilWritten.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        });
        saved |= writer.save(archive, doc);
    };
    // The same project as saved before its rays were kept with it.
    TomoDocument withoutRays = doc;
    withoutRays.rays.clear();
    const auto saveWithoutRays = [&] {
        ProjectWriter writer;
        saved |= writer.save(archiveTraced, withoutRays);
    };
    // Each writes a new file where its last one was removed: bsdtar
    // truncating its last ZIP reused the memory that file held at once, while
    // Save's new archive frees the old one only when it replaces it, and
    // writing into memory the system had not just freed was up to twice as
    // slow here (saves to ever new names: 1.4 s against 0.5).
    const auto removing = [](const std::string& path) { return [path] { fs::remove(path); }; };
    const std::vector<Cost> saving =
        interleavedMedians(runs, {{plainSave, removing(plainZip)},
                                  {plainSyncedSave, removing(plainZip)},
                                  {save, removing(archive)},
                                  {saveWithoutRays, removing(archiveTraced)}});
    withoutRays = TomoDocument();

    int loaded = 0;
    std::unique_ptr<ProjectContent> stored, traced;
    const std::string plainFolder = folder + "plain/";
    const auto plainLoad = [&] {
        fs::remove_all(plainFolder);
        fs::create_directories(plainFolder);
        shell("bsdtar -xf '" + archive + "' -C '" + plainFolder + "'");
        QStringList extracted;
        for (const QString& name : shotFiles)
            extracted << QString::fromStdString(plainFolder) + name;
        TomoDocument read;
        read.loadSeismicFiles(extracted);
    };
    // The most memory the load needs beside what the bench holds already:
    // that of the first opening, before the plain read has run.
    const double residentBeforeLoad = bench::residentMib();
    bench::resetPeakResident();
    double peakDuringLoad = 0.0;
    const auto load = [&] {
        stored.reset();
        stored = std::make_unique<ProjectContent>();
        loaded |= openProject(archive, folder + "work/", *stored);
        if (peakDuringLoad == 0.0)
            peakDuringLoad = bench::peakResidentMib();
    };
    const std::vector<Cost> loading = interleavedMedians(runs, {{load}, {plainLoad}});
    // Tracing the rays again takes minutes on a large grid: once.
    const Cost loadTraced = costOf([&] {
        traced = std::make_unique<ProjectContent>();
        loaded |= openProject(archiveTraced, folder + "work/", *traced);
    });
    if (saved != 0 || loaded != 0) {
        std::fprintf(stderr, "project_bench: save %d, load %d\n", saved, loaded);
        return 1;
    }
    const bool raysStored = stored->raysFromArchive && !traced->raysFromArchive;
    const bool raysSame = sameRays(stored->document, doc);
    stored.reset();
    traced.reset();
    const Cost &plainSaveCost = saving[0], &plainSyncedCost = saving[1], &saveCost = saving[2],
               &saveWithoutRaysCost = saving[3], &loadCost = loading[0], &plainLoadCost = loading[1];
    std::cout.clear();
    bench::report("project_shot_files_large", double(shotBytes) / 1e6, "MB");
    bench::report("project_grid_cells_large", double(doc.grid->cells.size()), "cells");
    bench::report("project_rays_large", double(doc.rays.size()), "rays");
    reportCost("project_save_large", saveCost);
    reportCost("project_save_without_rays_large", saveWithoutRaysCost);
    reportCost("project_save_plain_zip_large", plainSaveCost);
    reportCost("project_save_plain_zip_synced_large", plainSyncedCost);
    reportCost("project_load_large", loadCost);
    reportCost("project_load_traced_large", loadTraced);
    reportCost("project_load_plain_extract_and_read_large", plainLoadCost);
    bench::report("project_load_over_plain_large", loadCost.wall / plainLoadCost.wall, "x");
    bench::report("project_save_over_plain_large", saveCost.wall / plainSaveCost.wall, "x");
    bench::report("project_save_over_plain_synced_large", saveCost.wall / plainSyncedCost.wall, "x");
    std::sort(untilWritten.begin(), untilWritten.end());
    const double written = untilWritten.empty() ? 0.0 : untilWritten[untilWritten.size() / 2];
    bench::report("project_save_before_commit_large", written, "s");
    bench::report("project_save_before_commit_over_plain_large", written / plainSaveCost.wall, "x");
    bench::report("project_load_resident_before_large", residentBeforeLoad, "MiB");
    bench::report("project_load_peak_resident_large", peakDuringLoad, "MiB");
    bench::report("project_load_rays_from_archive", raysStored ? 1.0 : 0.0, "");
    bench::report("project_load_rays_same_as_saved", raysSame ? 1.0 : 0.0, "");
    bench::report("project_archive_large", double(fs::file_size(archive)) / 1e6, "MB");
    bench::report("project_archive_without_rays_large", double(fs::file_size(archiveTraced)) / 1e6, "MB");
    bench::report("project_load_average", bench::loadAverage(), "");
    fs::remove_all(folder);
    return 0;
}
