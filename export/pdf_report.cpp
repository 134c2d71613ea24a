#include "export/pdf_report.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "document/tomodocument.h"
#include "export/pdf_page_pictures.h"
#include "export/pdf_table_layout.h"
#include "export/report_content.h"
#include "export/report_steps.h"
#include "widgets/watermark.h"

namespace {

const QPageLayout kPicturePage(QPageSize(QPageSize::A2), QPageLayout::Landscape, QMarginsF());
// The table page keeps a margin of 10 mm.
const QPageLayout kTablePage(QPageSize(QPageSize::A1), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);

constexpr double kTableFontPoints = 8.0;

// The watermark layer of the chart and trace pages, made once for the
// pictures' size: the writer stores an image once however many pages draw
// it, where a watermark drawn into each picture took two thirds of a trace
// page's bytes and half the chart's.
class PageWatermarkLayer {
public:
    const QImage& over(const QImage& picture)
    {
        if (layer.size() != picture.size())
            layer = watermarkLayer(picture.size());
        return layer;
    }

private:
    QImage layer;
};

// A picture turned a quarter clockwise drawn turned back into `target`:
// the page shows the picture as it was.
void drawTurnedBack(QPainter& painter, const QRect& target, const QImage& turned)
{
    painter.save();
    painter.translate(target.left(), target.top() + target.height());
    painter.rotate(-90);
    painter.drawImage(QRect(0, 0, target.height(), target.width()), turned);
    painter.restore();
}

// The picture centred on the page, as large as the picture area allows
// without changing its proportions, stored as it was judged (deflated or
// JPEG, turned when that deflates smaller), with the watermark layer over
// it when one is given.
void drawPicturePage(QPainter& painter, const PdfPagePicture& picture, const QImage* watermark)
{
    const QImage& image = picture.image;
    const QSize area = pdfPictureSize();
    const QSize size = image.size().scaled(area, Qt::KeepAspectRatio);
    const QRect page = kPicturePage.fullRectPixels(kPdfPictureDpi);
    const QRect target(page.center().x() - size.width() / 2, page.center().y() - size.height() / 2, size.width(),
                       size.height());
    painter.setRenderHint(QPainter::LosslessImageRendering, picture.lossless);
    if (!picture.turned.isNull())
        drawTurnedBack(painter, target, picture.turned);
    else
        painter.drawImage(target, image);
    if (watermark && !watermark->isNull()) {
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawImage(target, *watermark);
    }
}

bool isChartOrTracePage(const ReportPictures& pictures, std::size_t page)
{
    // Page 0 is the chart's; the trace pages follow it.
    return page <= pictures.traces.size();
}

}  // namespace

QSize pdfPictureSize()
{
    // The page as defined is portrait: its height lies across the landscape page.
    const QSize portrait = QPageSize(QPageSize::A2).sizePixels(kPdfPictureDpi);
    return QSize(int(0.95 * portrait.height()), int(0.95 * portrait.width()));
}

std::vector<std::string> pdfPicturePages(const ReportPictures& pictures)
{
    std::vector<std::string> pages{pictures.travelTimes};
    pages.insert(pages.end(), pictures.traces.begin(), pictures.traces.end());
    const bool profileFirst = !pictures.profiles.empty() && pictures.profiles.front().showType == kProfilePictureType;
    if (!profileFirst)
        pages.emplace_back();
    for (const ReportProfilePicture& profile : pictures.profiles)
        pages.push_back(profile.path);
    return pages;
}

ReportStatus writePdfReport(const std::string& path, const TomoDocument& doc, const ReportPictures& pictures,
                            std::string& error, const ReportProgress& progress)
{
    const std::vector<std::string> picturePages = pdfPicturePages(pictures);
    const ReportTable table = travelTimeTable(doc, 0, doc.ttArray.size(), TravelTimeCells::TwoLines);

    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    writer.setResolution(kPdfPictureDpi);
    writer.setPageLayout(kPicturePage);
    writer.setCreator(QStringLiteral("morvelian"));
    writer.setTitle(QString::fromStdString(doc.title));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QCoreApplication::translate("Report", "The PDF report could not be started.").toStdString();
        return ReportStatus::Failed;
    }

    QFont font;
    font.setPointSizeF(kTableFontPoints);
    const PdfTableLayout layout(table, font, &writer, kTablePage.paintRectPixels(kPdfPictureDpi).size());

    const int total = int(picturePages.size() + layout.pages().size()) + 1;
    int done = 0;
    PageWatermarkLayer pictureWatermark;
    PdfPagePictures pagePictures(picturePages);
    for (std::size_t page = 0; page < picturePages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        const std::string& path = picturePages[page];
        const PdfPagePicture picture = pagePictures.takeNext();
        if (!path.empty()) {
            if (picture.image.isNull()) {
                error = pictureUnreadableMessage(path);
                return ReportStatus::Failed;
            }
            const bool watermarked = pictures.picturesWithoutWatermark && isChartOrTracePage(pictures, page);
            drawPicturePage(painter, picture, watermarked ? &pictureWatermark.over(picture.image) : nullptr);
        }
        if (!keepGoing(progress, ++done, total))
            return ReportStatus::Cancelled;
    }

    writer.setPageLayout(kTablePage);
    for (const PdfTablePage& page : layout.pages()) {
        writer.newPage();
        layout.draw(painter, page);
        if (!keepGoing(progress, ++done, total))
            return ReportStatus::Cancelled;
    }
    if (!painter.end()) {
        error = QCoreApplication::translate("Report", "The PDF report could not be completed.").toStdString();
        return ReportStatus::Failed;
    }
    return saveFinishedReport(path, bytes.data(), progress, total, error);
}
