// The ODT and PDF report writers on the field survey (nine shots, 24
// receivers) with the pictures a report of everything holds, as files: the
// chart, nine trace pictures and ten profile pictures 4096 pixels wide. The
// drawing of the pictures is not part of these figures. The PDF's size
// beside its pictures' pixels (3 bytes each), with the shots' own trace
// pictures. Then shots of the big survey's size (240 channels, 8000
// samples) in a PDF of their trace pages: the bytes a trace page takes with
// the watermark drawn into each picture and laid over them from one layer.
// Last, the report of a survey made like the big one (first breaks over the
// line, picked and computed times) with every picture the dialog offers:
// its size and time per page, the pictures drawn as the window draws them
// and written one after another, beside the field survey's; shots x channels x samples grow to
// show the trend ("--survey SHOTSxCHANNELSxSAMPLES" for one more size, e.g.
// the big survey's 100x240x8000).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "bench/bench_util.h"
#include "bench/synthetic_seg2_file.h"
#include "document/tomodocument.h"
#include "export/odt_report.h"
#include "export/pdf_report.h"
#include "export/report_pictures.h"
#include "export/result_pictures.h"
#include "widgets/picture_file.h"

namespace {

// A picture with some structure, so that compression has work to do.
std::string writePicture(const QTemporaryDir& folder, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int x = 0; x < size.width(); x += 40)
        painter.fillRect(QRect(x, 0, 20, size.height()), QColor::fromHsv((x / 4) % 360, 200, 220));
    painter.drawLine(0, 0, size.width(), size.height());
    painter.end();
    const QString path = folder.filePath(name);
    image.save(path, "PNG");
    return path.toStdString();
}

ReportPictures allPictures(const QTemporaryDir& folder, QSize chart, int shots)
{
    ReportPictures pictures;
    pictures.travelTimes = writePicture(folder, "chart.png", chart);
    for (int shot = 0; shot < shots; ++shot)
        pictures.traces.push_back(writePicture(folder, QString("trace%1.png").arg(shot), chart));
    for (int type : reportProfileOrder({2, 3, 4, 5, 7, 8, 9, 13, 14, 15}))
        pictures.profiles.push_back({type, writePicture(folder, QString("profile%1.png").arg(type), {4096, 1400})});
    return pictures;
}

constexpr int kBigShots = 4;

// Shots of 240 channels and 8000 samples, picked on their first breaks.
bool loadBigShots(TomoDocument& doc, const QTemporaryDir& folder)
{
    for (int shot = 0; shot < kBigShots; ++shot) {
        const std::string path = folder.filePath(QString("big%1.sg2").arg(shot)).toStdString();
        bench::writeSyntheticSeg2Shot(path, shot * 40, 240, 8000,
                                      [](int k, int r) { return float(0.01 * std::sin(12.9898 * k + 78.233 * r)); });
        if (doc.loadSeismicFile(path) != 0)
            return false;
    }
    doc.buildShotsFromHeaders();
    for (TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t r = 0; r < shot.ttMisurati.size(); ++r)
            shot.ttMisurati[r] = std::abs(double(r) - shot.shotPos2d.x) / 1500.0 + 0.001;
    return true;
}

// The PDF of the big shots' trace pages, the watermark drawn as `watermark`
// says: its bytes per trace page and the time to write it.
void reportBigShotPages(TomoDocument& doc, const QTemporaryDir& folder, PictureWatermark watermark,
                        const std::string& name)
{
    const QSize size = pdfPictureSize();
    ReportPictures pictures;
    pictures.picturesWithoutWatermark = watermark == PictureWatermark::LeftOut;
    for (int shot = 0; shot < kBigShots; ++shot) {
        const QString path = folder.filePath(QString("bigtrace%1.png").arg(shot));
        tracePicture(&doc, shot, size, size.height(), nullptr, watermark).save(path, "PNG");
        pictures.traces.push_back(path.toStdString());
    }
    const std::string pdf = folder.filePath("big.pdf").toStdString();
    std::string error;
    const double seconds = bench::medianSeconds(3, [&] { writePdfReport(pdf, doc, pictures, error); });
    bench::report("report_pdf_writer_trace_page_" + name, seconds / kBigShots, "s");
    bench::report("report_pdf_size_trace_page_" + name, double(std::filesystem::file_size(pdf)) / kBigShots / 1048576.0,
                  "MiB");
}

// The pages of a PDF written by Qt: its page objects.
int pdfPages(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    return int(bytes.count("/Type /Page\n"));
}

// Shots of `channels` x `samples` over the line, picked on their first
// breaks, with computed times a little off the picks.
bool loadSurvey(TomoDocument& doc, const QTemporaryDir& folder, int shots, int channels, int samples)
{
    for (int shot = 0; shot < shots; ++shot) {
        const std::string path = folder.filePath(QString("survey%1.sg2").arg(shot)).toStdString();
        const int position = shots > 1 ? shot * (channels / 2) / (shots - 1) : 0;
        bench::writeSyntheticSeg2Shot(path, position, channels, samples, [shot](int k, int r) {
            return float(0.01 * std::sin(12.9898 * k + 78.233 * r + shot));
        });
        if (doc.loadSeismicFile(path) != 0)
            return false;
        std::filesystem::remove(path);
    }
    doc.buildShotsFromHeaders();
    for (TravelTimeRecord& shot : doc.ttArray) {
        shot.ttCalcolati.resize(shot.ttMisurati.size());
        for (std::size_t r = 0; r < shot.ttMisurati.size(); ++r) {
            shot.ttMisurati[r] = std::abs(double(r) - shot.shotPos2d.x) / 1500.0 + 0.001;
            shot.ttCalcolati[r] = shot.ttMisurati[r] * 1.02;
        }
    }
    return true;
}

// The PDF report of a survey like the big one with every picture: the chart
// and the trace pictures drawn as the window draws them and written one
// after another (the window writes each while it draws the next), the
// profile pictures as files, as in the field survey's figures; pages,
// bytes and seconds per page, the pictures' and the writer's seconds apart.
void reportSurvey(int shots, int channels, int samples)
{
    QTemporaryDir folder;
    TomoDocument doc;
    std::cout.setstate(std::ios::failbit);  // the reader reports every trace
    const bool loaded = loadSurvey(doc, folder, shots, channels, samples);
    std::cout.clear();
    if (!loaded)
        return;
    const std::string name = "_survey_" + std::to_string(shots) + "x" + std::to_string(channels) + "x" +
                             std::to_string(samples);
    const QSize size = pdfPictureSize();
    QElapsedTimer clock;
    clock.start();
    ReportPictures pictures = allPictures(folder, size, 0);
    pictures.picturesWithoutWatermark = true;
    const QString chart = QString::fromStdString(pictures.travelTimes);
    savePicture(travelTimeChartPicture(&doc, size, size.height(), false, false, 1.0, PictureWatermark::LeftOut), chart);
    for (int shot = 0; shot < shots; ++shot) {
        const QString path = folder.filePath(QString("survey_trace%1.png").arg(shot));
        savePicture(tracePicture(&doc, shot, size, size.height(), nullptr, PictureWatermark::LeftOut), path);
        pictures.traces.push_back(path.toStdString());
    }
    const double pictureSeconds = clock.restart() / 1000.0;
    const std::string pdf = folder.filePath("survey.pdf").toStdString();
    std::string error;
    if (writePdfReport(pdf, doc, pictures, error) != ReportStatus::Written)
        return;
    const double writerSeconds = clock.elapsed() / 1000.0;
    const double pages = pdfPages(pdf);
    bench::report("report_pdf_pages" + name, pages, "pages");
    bench::report("report_pdf_size_per_page" + name, double(std::filesystem::file_size(pdf)) / pages / 1048576.0,
                  "MiB");
    bench::report("report_pdf_pictures_per_page" + name, pictureSeconds / pages, "s");
    bench::report("report_pdf_writer_per_page" + name, writerSeconds / pages, "s");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string data = std::string(MORVELIAN_TEST_DATA) + "/field-seg2/";
    if (!std::filesystem::exists(data + "101.dat"))
        return 0;
    TomoDocument doc;
    for (const char* shot : {"101", "102", "103", "104", "105", "106", "107", "108", "109"})
        if (doc.loadSeismicFile(data + shot + ".dat") != 0)
            return 1;
    doc.buildShotsFromHeaders();

    QTemporaryDir folder;
    std::string error;
    const ReportPictures odtPictures = allPictures(folder, {900, 660}, int(doc.ttArray.size()));
    bench::report("report_odt_writer_field_survey", bench::medianSeconds(3, [&] {
                      writeOdtReport(folder.filePath("report.odt").toStdString(), doc, odtPictures, error);
                  }),
                  "s");
    const ReportPictures pdfPictures = allPictures(folder, pdfPictureSize(), int(doc.ttArray.size()));
    bench::report("report_pdf_writer_field_survey", bench::medianSeconds(3, [&] {
                      writePdfReport(folder.filePath("report.pdf").toStdString(), doc, pdfPictures, error);
                  }),
                  "s");
    // The same report with each shot's trace picture as the report draws it.
    ReportPictures shotPictures = pdfPictures;
    double pixelBytes = 0.0;
    const QSize size = pdfPictureSize();
    for (std::size_t shot = 0; shot < shotPictures.traces.size(); ++shot) {
        const QImage picture = tracePicture(&doc, int(shot), size, size.height(), nullptr);
        picture.save(QString::fromStdString(shotPictures.traces[shot]), "PNG");
    }
    for (const std::string& path : pdfPicturePages(shotPictures))
        if (!path.empty()) {
            const QImage picture(QString::fromStdString(path));
            pixelBytes += 3.0 * picture.width() * picture.height();
        }
    const std::string pdf = folder.filePath("shots.pdf").toStdString();
    if (writePdfReport(pdf, doc, shotPictures, error) != ReportStatus::Written)
        return 1;
    bench::report("report_pdf_size_field_survey", double(std::filesystem::file_size(pdf)) / 1048576.0, "MiB");
    bench::report("report_pdf_pictures_pixels_field_survey", pixelBytes / 1048576.0, "MiB");

    TomoDocument big;
    std::cout.setstate(std::ios::failbit);  // the reader reports every trace
    const bool loaded = loadBigShots(big, folder);
    std::cout.clear();
    if (!loaded)
        return 1;
    reportBigShotPages(big, folder, PictureWatermark::Drawn, "240x8000_watermark_in_pictures");
    reportBigShotPages(big, folder, PictureWatermark::LeftOut, "240x8000");

    // The field survey's figures per page, to set beside the surveys'.
    const double fieldPages = pdfPages(pdf);
    bench::report("report_pdf_pages_field_survey", fieldPages, "pages");
    bench::report("report_pdf_size_per_page_field_survey",
                  double(std::filesystem::file_size(pdf)) / fieldPages / 1048576.0, "MiB");
    for (const auto& [shots, channels, samples] : {std::tuple{8, 96, 2000}, {8, 240, 2000}, {8, 240, 8000}})
        reportSurvey(shots, channels, samples);
    const QStringList arguments = QApplication::arguments();
    if (const int at = int(arguments.indexOf("--survey")); at >= 0 && at + 1 < arguments.size()) {
        const QStringList sizes = arguments[at + 1].split('x');
        if (sizes.size() == 3)
            reportSurvey(std::max(1, sizes[0].toInt()), std::max(2, sizes[1].toInt()), std::max(100, sizes[2].toInt()));
    }
    return 0;
}
