/*
 * Builds the ODT report in a QTextDocument through OdtBuilder, whose single cursor appends
 * pictures, paragraph breaks and tables in reading order. writeOdtReport reports progress after
 * each picture and after the tables. It stops with Cancelled when keepGoing says so, and with
 * Failed when a picture cannot be read or the writer fails. The finished document is encoded in
 * memory and handed to saveFinishedReport together with the path.
 */
#include "export/odt_report.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include "document/tomodocument.h"
#include "export/report_content.h"
#include "export/report_steps.h"

namespace {

constexpr std::size_t kShotsPerTable = 5;

class OdtBuilder {
public:
    explicit OdtBuilder(QTextDocument& document) : document(document), cursor(&document) {}

    // The picture as a resource of the document under `name`, in a frame of
    // the report's width and the picture's proportions.
    bool insertPicture(const std::string& path, const QString& name, std::string& error)
    {
        // A null image means the file could not be read or decoded; the report stops here with a
        // message about that path.
        const QImage image(QString::fromStdString(path));
        if (image.isNull()) {
            error = pictureUnreadableMessage(path);
            return false;
        }
        // The image is stored under name and the format refers to it by that name, so each picture
        // needs its own name; the callers use the paths for this.
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(kOdtPictureWidth);
        // The height keeps the proportions: a 1300 by 650 picture gets a 650 by 325 frame. A
        // non-null image never has a zero width.
        format.setHeight(double(image.height()) * kOdtPictureWidth / image.width());
        format.setQuality(100);
        cursor.insertImage(format);
        return true;
    }

    void newParagraph() { cursor.insertBlock(); }

    void insertTable(const ReportTable& content)
    {
        // A table with no rows adds nothing, not even an empty frame.
        if (content.rows.empty())
            return;
        QTextTableFormat format;
        format.setCellPadding(2);
        QTextTable* table = cursor.insertTable(int(content.rows.size()), content.columnCount(), format);
        for (int row = 0; row < int(content.rows.size()); ++row)
            for (int column = 0; column < content.columnCount(); ++column)
                table->cellAt(row, column).firstCursorPosition().insertText(content.rows[std::size_t(row)][column]);
        // insertTable leaves the cursor in the first cell; moving to the end puts whatever follows
        // after the table rather than inside it.
        cursor.movePosition(QTextCursor::End);
    }

private:
    QTextDocument& document;
    QTextCursor cursor;
};

}  // namespace

ReportStatus writeOdtReport(const std::string& path, const TomoDocument& doc, const ReportPictures& pictures,
                            std::string& error, const ReportProgress& progress)
{
    // One step per trace and profile picture, plus three more. These are the travel-times picture
    // (counted even when there is none), the tables, and one step left over for
    // saveFinishedReport, which receives total.
    const int total = int(pictures.traces.size() + pictures.profiles.size()) + 3;
    int done = 0;
    QTextDocument document;
    OdtBuilder builder(document);

    if (!pictures.travelTimes.empty()) {
        builder.newParagraph();
        if (!builder.insertPicture(pictures.travelTimes, QStringLiteral("travelTimes"), error))
            return ReportStatus::Failed;
    }
    if (!keepGoing(progress, ++done, total))
        return ReportStatus::Cancelled;
    for (const std::string& trace : pictures.traces) {
        if (!builder.insertPicture(trace, QString::fromStdString(trace), error))
            return ReportStatus::Failed;
        builder.newParagraph();
        if (!keepGoing(progress, ++done, total))
            return ReportStatus::Cancelled;
    }
    for (const ReportProfilePicture& profile : pictures.profiles) {
        builder.newParagraph();
        if (!builder.insertPicture(profile.path, QString::fromStdString(profile.path), error))
            return ReportStatus::Failed;
        if (!keepGoing(progress, ++done, total))
            return ReportStatus::Cancelled;
    }

    builder.insertTable(shotTable(doc));
    builder.insertTable(georeferenceTable(doc));
    // Travel times are split into tables of kShotsPerTable shots each, and each table is followed
    // by a paragraph that keeps the next one apart.
    for (const ReportTable& table : travelTimeTablesInGroups(doc, kShotsPerTable)) {
        builder.insertTable(table);
        builder.newParagraph();
    }
    if (!keepGoing(progress, ++done, total))
        return ReportStatus::Cancelled;

    // The ODF writer closes its device at the end, so it writes to memory and
    // the finished bytes replace the file in one step.
    QBuffer bytes;
    // Nothing has been handed on for path yet, so a writer failure here returns before
    // saveFinishedReport is called.
    bytes.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&bytes, "ODF");
    if (!writer.write(&document)) {
        error = QCoreApplication::translate("Report", "Ops! Something wrong writing ODT file").toStdString();
        return ReportStatus::Failed;
    }
    return saveFinishedReport(path, bytes.data(), progress, total, error);
}
