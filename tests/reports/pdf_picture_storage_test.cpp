// How the PDF report stores its pictures, read back with pdfimages: line art
// deflated and exact to the pixel, a smooth colour field as JPEG, and the
// whole report far smaller than its pictures' pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "export/pdf_picture_encoding.h"
#include "export/pdf_report.h"
#include "reports/report_fixtures.h"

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
    const QImage extracted(QString::fromStdString(prefix + "-000.png"));
    ASSERT_EQ(extracted.size(), wiggles.size());
    EXPECT_EQ(extracted.convertToFormat(QImage::Format_RGB32), wiggles);
}

}  // namespace
