// How the PDF report stores its pictures, read back with pdfimages and
// pdftoppm: line art deflated and exact to the pixel, a smooth colour field
// as JPEG, the chart's and the trace pages' watermark as one layer over
// them all, and the whole report far smaller than its pictures' pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "export/pdf_picture_encoding.h"
#include "export/pdf_report.h"
#include "export/result_pictures.h"
#include "reports/report_fixtures.h"
#include "traces_io/seg2_builder.h"
#include "widgets/watermark.h"

using namespace report_fixtures;

namespace {

// A shot's wiggles as the trace picture draws them: thin antialiased black
// lines on white, a pick in red on each, axis ticks.
QImage wigglePicture(QSize size, int traces)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double spacing = double(size.width()) / (traces + 1);
    for (int t = 0; t < traces; ++t) {
        const double x0 = spacing * (t + 1);
        const double onset = 40.0 + 3.0 * t;
        QPainterPath path(QPointF(x0, 0));
        for (int y = 1; y < size.height(); ++y) {
            const double since = y - onset;
            const double swing = since > 0 ? std::sin(since / 6.0) * std::exp(-since / 150.0) : 0.0;
            path.lineTo(x0 + 0.8 * spacing * swing + 0.3 * std::sin(12.9898 * y + t), y);
        }
        painter.setPen(QPen(Qt::black, 1.2));
        painter.drawPath(path);
        painter.setPen(QPen(Qt::red, 3));
        painter.drawLine(QPointF(x0 - spacing / 3, onset), QPointF(x0 + spacing / 3, onset));
    }
    for (int y = 0; y < size.height(); y += 100)
        painter.drawText(2, y + 12, QString::number(y));
    return image;
}

// A velocity section's colours: hues blending smoothly over the picture.
QImage smoothColourField(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double hue = 0.5 + 0.25 * std::sin(x / 97.0) + 0.2 * std::cos(y / 53.0 + x / 211.0);
            line[x] = QColor::fromHsvF(std::fmod(hue, 1.0), 0.4 + 0.3 * std::sin(y / 37.0), 0.85).rgb();
        }
    }
    return image;
}

std::string saved(const QImage& image, const std::string& name)
{
    const std::string path = export_fixtures::scratchPath(name);
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

// The encoding pdfimages names for each image: "image" (deflated) or "jpeg".
std::vector<std::string> imageEncodings(const std::string& pdf)
{
    std::vector<std::string> encodings;
    for (const std::vector<std::string>& row : pdfImageRows(pdf))
        encodings.push_back(row.size() > 8 ? row[8] : "");
    return encodings;
}

int pageCount(const std::string& pdf)
{
    int status = 0;
    std::istringstream lines(run("pdfinfo " + quoted(pdf), status));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Pages:", 0) == 0)
            return std::stoi(line.substr(6));
    return -1;
}

TEST(PdfPictureStorage, LineArtIsDeflatedAndASmoothFieldIsJpeg)
{
    const QSize page = pdfPictureSize();
    EXPECT_TRUE(smallerStoredLossless(wigglePicture(page, 240)));
    EXPECT_TRUE(smallerStoredLossless(wigglePicture(page, 96)));
    EXPECT_FALSE(smallerStoredLossless(smoothColourField({4096, 1400})));
    EXPECT_FALSE(smallerStoredLossless(QImage()));
}

TEST(PdfPictureStorage, TracesRunningDownThePictureDeflateSmallerTurned)
{
    const QImage down = wigglePicture(pdfPictureSize(), 240);
    const QImage across = turnedClockwise(down);
    EXPECT_TRUE(deflatesSmaller(turnedClockwise(down), down));
    EXPECT_FALSE(deflatesSmaller(turnedClockwise(across), across));
    EXPECT_FALSE(deflatesSmaller(QImage(), down));

    // A quarter clockwise: the top-left pixel goes to the top right.
    QImage corner(3, 2, QImage::Format_RGB32);
    corner.fill(Qt::white);
    corner.setPixel(0, 0, qRgb(255, 0, 0));
    const QImage turned = turnedClockwise(corner);
    ASSERT_EQ(turned.size(), QSize(2, 3));
    EXPECT_EQ(turned.pixel(1, 0), qRgb(255, 0, 0));
}

TEST(PdfPictureStorage, ReportHoldsTheWigglesToThePixelInAFractionOfTheirSize)
{
    const QSize page = pdfPictureSize();
    const QImage wiggles = wigglePicture(page, 240);
    ReportPictures pictures;
    pictures.travelTimes = saved(wigglePicture(page, 48), "storage_chart.png");
    pictures.traces = {saved(wiggles, "storage_trace0.png"), saved(wigglePicture(page, 96), "storage_trace1.png")};
    pictures.profiles = {{kProfilePictureType, saved(smoothColourField({4096, 1400}), "storage_profile.png")}};
    const TomoDocument doc = survey(2, 1, 24);
    const std::string path = export_fixtures::freshPath("storage.pdf");
    std::string error;
    ASSERT_EQ(writePdfReport(path, doc, pictures, error), ReportStatus::Written) << error;

    EXPECT_EQ(pageCount(path), 5);
    EXPECT_EQ(imageEncodings(path), (std::vector<std::string>{"image", "image", "image", "jpeg"}));
    int status = 0;
    EXPECT_NE(run("pdftotext -f 5 -l 5 " + quoted(path) + " -", status).find("ID:geophone#"), std::string::npos);

    // Four pictures of 3 bytes a pixel; the report holds them in a tenth.
    const double pixels = 3.0 * (3.0 * page.width() * page.height() + 4096.0 * 1400.0);
    EXPECT_LT(double(std::filesystem::file_size(path)), pixels / 10.0);

    // The second page's picture, extracted, is the trace picture to the pixel.
    const std::string prefix = export_fixtures::scratchPath("storage_extracted");
    run("pdfimages -f 2 -l 2 -png " + quoted(path) + " " + quoted(prefix), status);
    // Its traces run down the page: stored turned a quarter, they deflate
    // smaller.
    const QImage extracted(QString::fromStdString(prefix + "-000.png"));
    ASSERT_EQ(extracted.size(), wiggles.size().transposed());
    EXPECT_EQ(extracted.convertToFormat(QImage::Format_RGB32).transformed(QTransform().rotate(-90)), wiggles);
}

// Two shots of the big survey's size, 240 traces of 8000 samples, a
// decaying wavelet from a first break picked on every trace.
TomoDocument bigShots()
{
    TomoDocument doc;
    for (int shot = 0; shot < 2; ++shot) {
        const double source = -1.0 + 120.0 * shot;
        std::vector<Seg2TraceRecipe> traces;
        for (int r = 0; r < 240; ++r) {
            const double arrival = std::abs(r - source) / 1500.0;
            std::vector<float> samples(8000);
            for (int k = 0; k < 8000; ++k) {
                const double t = k * 0.00025 - arrival;
                samples[std::size_t(k)] = float((t > 0 ? std::exp(-30.0 * t) * std::sin(2 * M_PI * 40.0 * t) : 0.0) +
                                                0.01 * std::sin(12.9898 * k + 78.233 * r));
            }
            Seg2TraceRecipe trace;
            trace.sampleCount = 8000;
            trace.data = floatBytes(samples);
            trace.strings = {"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION " + std::to_string(r),
                             "SOURCE_LOCATION " + std::to_string(source)};
            traces.push_back(trace);
        }
        const std::string path = export_fixtures::scratchPath("big_shot" + std::to_string(shot) + ".sg2");
        writeBytes(path, buildSeg2(traces));
        EXPECT_EQ(doc.loadSeismicFile(path), 0);
    }
    doc.buildShotsFromHeaders();
    for (TravelTimeRecord& shot : doc.ttArray)
        for (std::size_t r = 0; r < shot.ttMisurati.size(); ++r)
            shot.ttMisurati[r] = std::abs(double(r) - shot.shotPos2d.x) / 1500.0 + 0.001;
    return doc;
}

// Page `page` of the PDF rendered by cairo at the pictures' resolution,
// which maps a picture drawn at its own size onto the page's pixels one to
// one (poppler's own renderer resamples it by a column here and there).
QImage renderedPage(const std::string& pdf, int page, const std::string& name)
{
    const std::string prefix = export_fixtures::scratchPath(name);
    int status = 0;
    run("pdftocairo -r 150 -singlefile -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
            quoted(pdf) + " " + quoted(prefix),
        status);
    return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

// Where the report draws a picture of the picture area's size on its page.
QRect pictureOnPage(QSize picture)
{
    const QRect page =
        QPageLayout(QPageSize(QPageSize::A2), QPageLayout::Landscape, QMarginsF()).fullRectPixels(kPdfPictureDpi);
    return QRect(page.center() - QPoint(picture.width() / 2, picture.height() / 2), picture);
}

// The largest difference of one colour channel between two pictures of one size.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x]))});
    }
    return largest;
}

// The object numbers of the soft masks of the given width in the PDF, one
// entry per page that draws one.
std::vector<std::string> softMaskObjects(const std::string& pdf, int width)
{
    std::vector<std::string> objects;
    for (const std::vector<std::string>& row : pdfImageRows(pdf))
        if (row.size() > 10 && row[2] == "smask" && row[3] == std::to_string(width))
            objects.push_back(row[10]);
    return objects;
}

TEST(PdfPictureStorage, TracePagesLookAsWithTheWatermarkDrawnInAndStoreItOnce)
{
    const QSize page = pdfPictureSize();
    TomoDocument doc = bigShots();
    ASSERT_EQ(doc.ttArray.size(), 2u);
    // The report as it was, each trace picture with its watermark, and as it
    // is, the watermark laid over pictures drawn without it.
    std::vector<QImage> marked, unmarked;
    for (int shot = 0; shot < 2; ++shot) {
        marked.push_back(tracePicture(&doc, shot, page, page.height(), nullptr, PictureWatermark::Drawn));
        unmarked.push_back(tracePicture(&doc, shot, page, page.height(), nullptr, PictureWatermark::LeftOut));
    }
    const auto report = [&](const std::vector<QImage>& traces, bool laidByTheWriter, const std::string& name) {
        ReportPictures pictures;
        pictures.picturesWithoutWatermark = laidByTheWriter;
        for (std::size_t shot = 0; shot < traces.size(); ++shot)
            pictures.traces.push_back(saved(traces[shot], name + std::to_string(shot) + ".png"));
        pictures.profiles = {{kProfilePictureType, saved(smoothColourField({4096, 1400}), name + "_profile.png")}};
        const std::string path = export_fixtures::freshPath(name + ".pdf");
        std::string error;
        EXPECT_EQ(writePdfReport(path, doc, pictures, error), ReportStatus::Written) << error;
        return path;
    };
    // The report as it was, each trace picture with its watermark, and as it
    // is, the watermark laid over pictures drawn without it.
    const std::string drawnIn = report(marked, false, "watermark_drawn_in");
    const std::string laidOver = report(unmarked, true, "watermark_laid_over");

    // What the first trace page stores: the picture without the watermark,
    // to the pixel (turned a quarter, which deflates vertical traces
    // smaller), and a layer whose alpha, laid on as the pictures lay the
    // watermark, gives the picture with it, to the pixel.
    int status = 0;
    const std::string prefix = export_fixtures::scratchPath("watermark_stored");
    run("pdfimages -f 2 -l 2 -png " + quoted(laidOver) + " " + quoted(prefix), status);
    const QImage stored = QImage(QString::fromStdString(prefix + "-000.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), page.transposed());
    const QImage picture = stored.transformed(QTransform().rotate(-90));
    EXPECT_EQ(picture, unmarked[0]);
    const QImage alpha(QString::fromStdString(prefix + "-002.png"));
    ASSERT_EQ(alpha.size(), page);
    QImage layer(page, QImage::Format_ARGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            layer.setPixel(x, y, qRgba(0, 0, 0, qGray(alpha.pixel(x, y))));
    QImage composed = picture;
    QPainter painter(&composed);
    painter.setCompositionMode(QPainter::CompositionMode_Xor);
    painter.drawImage(0, 0, layer);
    painter.end();
    EXPECT_EQ(composed, marked[0]);

    // Each trace page shows the picture with the watermark drawn in, picks
    // red and all, turned back and in its place, as the report showed it:
    // the report of pictures with the watermark drawn in renders so to the
    // pixel; laid over them, cairo composes the layer's alpha with its own
    // rounding where Qt's Xor has another, one level of 255 at most.
    for (int shot = 0; shot < 2; ++shot) {
        const QRect place = pictureOnPage(page);
        const QImage before = renderedPage(drawnIn, shot + 2, "watermark_before").copy(place);
        ASSERT_EQ(before.size(), page);
        EXPECT_EQ(largestChannelDifference(before, marked[std::size_t(shot)]), 0) << "shot " << shot;
        const QImage after = renderedPage(laidOver, shot + 2, "watermark_after").copy(place);
        ASSERT_EQ(after.size(), page);
        EXPECT_LE(largestChannelDifference(after, marked[std::size_t(shot)]), 1) << "shot " << shot;
    }
    // The colour field's page after them is as it was.
    EXPECT_EQ(renderedPage(laidOver, 4, "profile_after"), renderedPage(drawnIn, 4, "profile_before"));

    // Both trace pictures stored deflated, exact to the pixel.
    EXPECT_EQ(imageEncodings(drawnIn), (std::vector<std::string>{"image", "image", "jpeg"}));
    // One layer for both trace pages; the pictures themselves stored without
    // it take far less room (the colour page weighs the same in both).
    const std::vector<std::string> layers = softMaskObjects(laidOver, page.width());
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0], layers[1]);
    EXPECT_TRUE(softMaskObjects(drawnIn, page.width()).empty());
    EXPECT_LT(double(std::filesystem::file_size(laidOver)), 0.75 * double(std::filesystem::file_size(drawnIn)));
}


// The bytes pdfimages gives for an image stored in the PDF ("271K", "1.2M").
double storedBytes(const std::vector<std::string>& row)
{
    if (row.size() < 15)
        return -1.0;
    const std::string& size = row[14];
    const double unit = size.back() == 'M' ? 1048576.0 : size.back() == 'K' ? 1024.0 : 1.0;
    return std::stod(size) * unit;
}

TEST(PdfPictureStorage, BigShotsReportKeepsItsPagesSmallAndShowsEverything)
{
    const QSize page = pdfPictureSize();
    TomoDocument doc = bigShots();
    ASSERT_EQ(doc.ttArray.size(), 2u);
    for (TravelTimeRecord& shot : doc.ttArray)
        for (double pick : shot.ttMisurati)
            shot.ttCalcolati.push_back(pick * 1.02);
    // The pictures as the PDF report draws them: the chart and the traces
    // without the watermark, which the writer lays over them.
    const QImage chart =
        travelTimeChartPicture(&doc, page, page.height(), false, false, 1.0, PictureWatermark::LeftOut);
    ReportPictures pictures;
    pictures.picturesWithoutWatermark = true;
    pictures.travelTimes = saved(chart, "small_pages_chart.png");
    for (int shot = 0; shot < 2; ++shot) {
        const QImage traces = tracePicture(&doc, shot, page, page.height(), nullptr, PictureWatermark::LeftOut);
        pictures.traces.push_back(saved(traces, "small_pages_trace" + std::to_string(shot) + ".png"));
    }
    pictures.profiles = {{kProfilePictureType, saved(smoothColourField({4096, 1400}), "small_pages_profile.png")}};
    const std::string path = export_fixtures::freshPath("small_pages.pdf");
    std::string error;
    ASSERT_EQ(writePdfReport(path, doc, pictures, error), ReportStatus::Written) << error;

    // The field survey's report takes 0.42 MiB a page; this one 0.25 MiB,
    // its chart 0.2 MiB (0.41 and 1.3 MiB with the chart's two watermarks
    // drawn into it). Four picture pages, the table's 240 rows over three.
    const int pages = pageCount(path);
    ASSERT_EQ(pages, 7);
    EXPECT_LT(double(std::filesystem::file_size(path)) / pages, 0.3 * 1048576.0);
    const std::vector<std::vector<std::string>> images = pdfImageRows(path);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0][0], "1");
    EXPECT_LT(storedBytes(images[0]), 0.4 * 1048576.0);

    // Every text of the table: its heading, both trace files, each receiver.
    int status = 0;
    const std::string text = run("pdftotext " + quoted(path) + " -", status);
    EXPECT_NE(text.find("ID:geophone#"), std::string::npos);
    EXPECT_NE(text.find("big_shot0.sg2"), std::string::npos);
    EXPECT_NE(text.find("big_shot1.sg2"), std::string::npos);
    for (int r = 0; r < 240; ++r)
        EXPECT_NE(text.find(std::to_string(r) + ":0"), std::string::npos) << "receiver " << r;

    // The chart's page and a trace page show their pictures with the
    // watermark over them, to within cairo's rounding of the layer's alpha.
    const QImage layer = watermarkLayer(page);
    const auto marked = [&](QImage picture) {
        QPainter painter(&picture);
        painter.drawImage(0, 0, layer);
        return picture;
    };
    const QImage chartPage = renderedPage(path, 1, "small_pages_chart_page").copy(pictureOnPage(page));
    ASSERT_EQ(chartPage.size(), page);
    EXPECT_LE(largestChannelDifference(chartPage, marked(chart)), 1);
    const QImage tracePage = renderedPage(path, 3, "small_pages_trace_page").copy(pictureOnPage(page));
    ASSERT_EQ(tracePage.size(), page);
    EXPECT_LE(largestChannelDifference(tracePage, tracePicture(&doc, 1, page, page.height(), nullptr)), 1);
}

}  // namespace
