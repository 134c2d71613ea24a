/*
 * Checks the compiled Qt resources: every picture the interface names loads as an image, the
 * watermark has its exact size, a transparent corner and a grey centre, and the licence and
 * translation files open with content.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "resources/shared_constants.h"

namespace {

TEST(Resources, EveryNamedPictureLoads)
{
    // Paths come with both the "://" and ":/" prefixes, and both kinds must resolve; the last
    // three names come as strings from shared_constants.h.
    const char* paths[] = {
        "://splash20250", "://icons/iconaMorvelian128.png", ":/icons/watermark.png",
        ":/icons/new-file.png", ":/icons/open-folder-with-document.png", ":/icons/save-file-option.png",
        ":/icons/save.png", ":/icons/screenshot.png", ":/icons/png.png", ":/icons/pdf.png",
        ":/icons/odt-document-outlined-interface-symbol.png", ":/icons/settings.png", ":/icons/grid.png",
        ":/icons/title.png", ":/icons/next.png", ":/icons/back.png", ":/icons/autopickingICO.png",
        ":/set_amplitude_win", ":/icons/Tacet_Icon.png", ":/heatmap", ":/icons/speed.png",
        ":/icons/isolines.png", ":/icons/pantone.png", ":/icons/zoomInOriz.png", ":/icons/zoomOutOriz.png",
        ":/icons/zoomInVert.png", ":/icons/zoomOutVert.png", ":/icons/lock.png", ":/icons/unlock.png",
        ADD_HANDLE_ICON.c_str(), DELETE_HANDLE_ICON.c_str(), HANDLE_COLOR_ICON.c_str()};
    for (const char* path : paths) {
        QImage image(QString::fromUtf8(path));
        // A null image means the path is missing from the resources or its data is no picture Qt
        // can read.
        EXPECT_FALSE(image.isNull()) << path;
    }
}

TEST(Resources, WatermarkIsLargeTransparentGreyShape)
{
    QImage image(":/icons/watermark.png");
    ASSERT_EQ(image.width(), 4065);
    ASSERT_EQ(image.height(), 1717);
    EXPECT_TRUE(image.hasAlphaChannel());
    // The top-left pixel has alpha 0, while the centre pixel is at least partly opaque with equal
    // red, green and blue, so a grey.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    EXPECT_GT(qAlpha(centre), 0);
    EXPECT_EQ(qRed(centre), qGreen(centre));
    EXPECT_EQ(qGreen(centre), qBlue(centre));
}

TEST(Resources, LicencesAndTranslationsArePresent)
{
    // The .qm files are only checked to open and be non-empty, not read as translations.
    for (const char* path : {":/licenses/morvlLicense", ":/licenses/qtlgpl", ":/languages/lang_en.qm",
                             ":/languages/lang_it.qm"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        EXPECT_GT(file.size(), 0) << path;
    }
    QFile own(":/licenses/morvlLicense");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(own.readAll());
    EXPECT_TRUE(text.contains("GPL-3.0-or-later"));
    EXPECT_TRUE(text.contains("<html>"));
    QFile qt(":/licenses/qtlgpl");
    ASSERT_TRUE(qt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(qt.readAll()).contains("GNU LESSER GENERAL PUBLIC LICENSE"));
}

} // namespace
