// A report's picture files written behind the drawing of the next picture:
// each file complete once finished, a file that could not be written named
// at the next picture, and nothing started for a picture not drawn.
#include "export/picture_file_behind.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

#include "exports/export_fixtures.h"

namespace {

QImage redSquare()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

TEST(PictureFileBehind, WritesEachPictureAndNamesOneThatCouldNotBeWritten)
{
    const QString first = QString::fromStdString(export_fixtures::freshPath("behind_first.png"));
    const QString unwritable = QString::fromStdString(export_fixtures::scratchPath("no_such_folder/behind.png"));
    const QString third = QString::fromStdString(export_fixtures::freshPath("behind_third.png"));
    const QString notDrawn = QString::fromStdString(export_fixtures::freshPath("behind_not_drawn.png"));

    PictureFileBehind files;
    ASSERT_TRUE(files.start(redSquare(), first));
    ASSERT_TRUE(files.finish());
    EXPECT_EQ(QImage(first).convertToFormat(QImage::Format_RGB32), redSquare());

    // The failure shows at the next picture, which is then not started.
    ASSERT_TRUE(files.start(redSquare(), unwritable));
    EXPECT_FALSE(files.start(redSquare(), third));
    EXPECT_EQ(files.failedPath(), unwritable);
    EXPECT_TRUE(files.finish());
    EXPECT_FALSE(std::filesystem::exists(third.toStdString()));

    EXPECT_TRUE(files.start(QImage(), notDrawn));
    EXPECT_TRUE(files.finish());
    EXPECT_FALSE(std::filesystem::exists(notDrawn.toStdString()));

    // A failure found by finish.
    ASSERT_TRUE(files.start(redSquare(), unwritable));
    EXPECT_FALSE(files.finish());
    EXPECT_EQ(files.failedPath(), unwritable);
}

}  // namespace
