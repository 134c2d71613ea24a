#include "widgets/save_file_dialog.h"

#include <QCoreApplication>
#include <QDir>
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

namespace {

const char* const kKeptDialogName = "keptSaveFileDialog";

// The save dialog of `parent`, kept as its child from one question to the
// next. Qt's file dialog writes its settings file when it is destroyed,
// synced to disk twice: just after a big project was written or opened the
// disk held that up for a third of a second, the window frozen. A kept
// dialog writes them once, with its window. Without a parent, a dialog of
// its own.
QFileDialog* saveDialogOf(QWidget* parent)
{
    if (parent)
        if (auto* kept = parent->findChild<QFileDialog*>(kKeptDialogName, Qt::FindDirectChildrenOnly))
            return kept;
    auto* dialog = new QFileDialog(parent);
    if (parent)
        dialog->setObjectName(kKeptDialogName);
    return dialog;
}

// What QFileDialog::getSaveFileName asks, in the dialog given: the name typed
// and the filter left selected; an empty name on Cancel.
QString askInDialog(QFileDialog* dialog, const QString& caption, const QString& folder, const QString& filter,
                    QString* chosenFilter)
{
    dialog->setWindowTitle(caption);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    // A folder opens the dialog there; a file's path, in its folder with its name typed.
    const QFileInfo start(folder);
    if (folder.isEmpty() || start.isDir()) {
        dialog->setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
        dialog->selectFile(QString());
    } else {
        dialog->setDirectory(start.absolutePath());
        dialog->selectFile(start.fileName());
    }
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    *chosenFilter = dialog->selectedNameFilter();
    return dialog->selectedFiles().constFirst();
}

}  // namespace

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    QString chosenFilter;
    QFileDialog* dialog = saveDialogOf(parent);
    const QString typed = askInDialog(dialog, caption, folder, filter, &chosenFilter);
    if (!parent)
        delete dialog;
    if (typed.isEmpty())
        return typed;
    // Should the dialog report no filter, it showed the first.
    const QString path = withFilterExtension(typed, chosenFilter.isEmpty() ? filter.section(";;", 0, 0) : chosenFilter);
    // The dialog asked about replacing only the name it was given.
    if (path != typed && QFileInfo::exists(path) && !confirmReplace(parent, caption, path))
        return QString();
    return path;
}
