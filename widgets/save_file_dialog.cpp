#include "widgets/save_file_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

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

namespace {

// Extensions of one kind: a name typed with another of them under a filter
// of that kind means that kind of file, so it gets no second extension.
const QStringList& imageExtensions()
{
    static const QStringList extensions = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".tif", ".tiff",
                                           ".webp", ".ppm", ".pgm", ".pbm", ".xpm", ".xbm", ".ico"};
    return extensions;
}

bool sameKind(const QString& suffix, const QStringList& filterExtensions)
{
    const QStringList& images = imageExtensions();
    const auto isImage = [&](const QString& extension) { return images.contains(extension, Qt::CaseInsensitive); };
    return isImage(suffix) && std::any_of(filterExtensions.begin(), filterExtensions.end(), isImage);
}

}  // namespace

QString withFilterExtension(const QString& fileName, const QString& filter)
{
    const QStringList extensions = filterExtensions(filter);
    if (extensions.isEmpty())
        return fileName;
    for (const QString& extension : extensions)
        if (fileName.endsWith(extension, Qt::CaseInsensitive))
            return fileName;
    // The suffix of the name itself, not of a folder on its path.
    const int nameStart = fileName.lastIndexOf('/') + 1;
    const int dot = fileName.lastIndexOf('.');
    QString stem = fileName;
    if (dot > nameStart && dot == fileName.size() - 1)
        stem.chop(1);  // "x." asks for the extension, not for a second one
    else if (dot > nameStart && sameKind(fileName.mid(dot), extensions))
        stem.truncate(dot);
    return stem + extensions.constFirst();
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
