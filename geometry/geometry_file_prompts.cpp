/*
 * Holds the parts the geometry file commands show the user: a modal separator dialog whose label
 * feeds the geometry_csv readers and writers, a modal error box, and the sentence for each
 * GeometryCsvError kind. The sentence fits the reason argument of the error box, which adds no
 * line for an empty reason, as kind None gives.
 */
#include "geometry/geometry_file_prompts.h"

#include "geometry/geometry_csv.h"
#include "widgets/selectcsvdelimiterdialog.h"

#include <QCoreApplication>
#include <QMessageBox>

std::string askSeparatorLabel()
{
    SelectCSVDelimiterDialog dialog;
    // Any result other than Accepted, such as closing the window, counts as a cancel and gives the
    // empty label.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.getDelimiter();
}

void showGeometryFileError(const QString& informative, const QString& reason)
{
    QMessageBox box;
    box.setText(QCoreApplication::translate("GeometryCsv", "Error Message"));
    // The reason goes on a line of its own only when it is not empty, so an empty reason leaves no
    // blank line.
    box.setInformativeText(reason.isEmpty() ? informative : informative + QLatin1Char('\n') + reason);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString describeGeometryCsvError(const GeometryCsvError& error)
{
    // QT_TRANSLATE_NOOP only marks the strings for extraction; this lambda translates them at run
    // time. Both must name the same "GeometryCsv" context for a translation to be found.
    const auto text = [](const char* source) { return QCoreApplication::translate("GeometryCsv", source); };
    const QString field = QString::fromStdString(error.field);
    switch (error.kind) {
    case GeometryCsvError::None:
        return {};
    case GeometryCsvError::CannotOpen:
        return text(QT_TRANSLATE_NOOP("GeometryCsv", "The file cannot be opened."));
    case GeometryCsvError::NotANumber:
        // For this kind, line is the file's line from 1 and field is the refused field already
        // trimmed.
        return text(QT_TRANSLATE_NOOP("GeometryCsv", "Line %1: \"%2\" is not a number.")).arg(error.line).arg(field);
    case GeometryCsvError::TooFewNumbers:
        return text(QT_TRANSLATE_NOOP("GeometryCsv", "Line %1 does not hold two numbers: \"%2\"."))
            .arg(error.line)
            .arg(field);
    case GeometryCsvError::TooManyNumbers:
        return text(QT_TRANSLATE_NOOP("GeometryCsv", "Line %1 holds more than the two numbers x and z: \"%2\"."))
            .arg(error.line)
            .arg(field);
    case GeometryCsvError::ReadFailed:
        return text(QT_TRANSLATE_NOOP("GeometryCsv", "The file could not be read to its end."));
    case GeometryCsvError::CannotWrite:
        return text(QT_TRANSLATE_NOOP("GeometryCsv", "The file could not be written completely."));
    case GeometryCsvError::CountMismatch:
        return text(QT_TRANSLATE_NOOP("GeometryCsv", "The shot names and positions differ in number."));
    case GeometryCsvError::SeparatorInId:
        // SeparatorInId carries the id's index in line, which this text does not use; it names the
        // id instead.
        return text(QT_TRANSLATE_NOOP("GeometryCsv",
                                      "The shot name \"%1\" contains the separator; choose another separator."))
            .arg(field);
    }
    // Reached only by a kind value outside the enumerators listed above.
    return {};
}
