#include "widgets/save_file_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

QStringList filterExtensions(const QString& filter)
{
    // The patterns are the words inside the last pair of parentheses.
    const int open = filter.lastIndexOf('(');
    const int close = filter.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList extensions;
    for (const QString& pattern : filter.mid(open + 1, close - open - 1).split(blanks, Qt::SkipEmptyParts)) {
        if (!pattern.startsWith(QStringLiteral("*.")))
            continue;
        const QString extension = pattern.mid(1);
        // A wildcard after the dot matches any extension: nothing to add.
        if (extension.size() > 1 && !extension.contains('*') && !extension.contains('?'))
            extensions << extension;
    }
    return extensions;
}

QString withFilterExtension(const QString& fileName, const QString& filter)
{
    const QStringList extensions = filterExtensions(filter);
    if (extensions.isEmpty())
        return fileName;
    for (const QString& extension : extensions)
        if (fileName.endsWith(extension))
            return fileName;
    return fileName + extensions.constFirst();
}

bool confirmReplace(QWidget* parent, const QString& caption, const QString& path)
{
    const QString question =
        QCoreApplication::translate("SaveFileDialog", "%1 already exists.\nDo you want to replace it?").arg(path);
    return QMessageBox::question(parent, caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    QString chosenFilter;
    const QString typed = QFileDialog::getSaveFileName(parent, caption, folder, filter, &chosenFilter);
    if (typed.isEmpty())
        return typed;
    // Should the dialog report no filter, it showed the first.
    const QString path = withFilterExtension(typed, chosenFilter.isEmpty() ? filter.section(";;", 0, 0) : chosenFilter);
    // The dialog asked about replacing only the name it was given.
    if (path != typed && QFileInfo::exists(path) && !confirmReplace(parent, caption, path))
        return QString();
    return path;
}
