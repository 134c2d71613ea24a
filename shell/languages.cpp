/*
 * Lists the translation files of a folder as (code, file name) pairs. It also lists the standard
 * button texts so that the translation tool collects them; that array is never read at run time.
 */
#include "shell/languages.h"

#include <QDirIterator>
#include <QtGlobal>

namespace {

// Qt looks the texts of the standard buttons (button boxes, message boxes)
// up in these contexts; listed here, lupdate collects them into the
// program's own translations.
[[maybe_unused]] const char* const kStandardButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),          QT_TRANSLATE_NOOP("QPlatformTheme", "Save"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Save All"),    QT_TRANSLATE_NOOP("QPlatformTheme", "Open"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),        QT_TRANSLATE_NOOP("QPlatformTheme", "Yes to &All"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),         QT_TRANSLATE_NOOP("QPlatformTheme", "N&o to All"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Abort"),       QT_TRANSLATE_NOOP("QPlatformTheme", "Retry"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Ignore"),      QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),      QT_TRANSLATE_NOOP("QPlatformTheme", "Discard"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Help"),        QT_TRANSLATE_NOOP("QPlatformTheme", "Apply"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Reset"),       QT_TRANSLATE_NOOP("QPlatformTheme", "Restore Defaults"),
    QT_TRANSLATE_NOOP("QGnomeTheme", "&OK"),            QT_TRANSLATE_NOOP("QGnomeTheme", "&Save"),
    QT_TRANSLATE_NOOP("QGnomeTheme", "&Cancel"),        QT_TRANSLATE_NOOP("QGnomeTheme", "&Close"),
    QT_TRANSLATE_NOOP("QGnomeTheme", "Close without Saving"),
};

}  // namespace

QString languageCodeOfPath(const QString& path)
{
    // The extension is cut first: ":/languages/lang_it.qm" becomes ":/languages/lang_it", and the
    // part after the first underscore, "it", is the code. With "lang_pt_BR.qm" only the first
    // underscore splits, giving "pt_BR".
    QString code = path.left(path.lastIndexOf('.'));
    int underscore = code.indexOf('_');
    // Without any underscore the whole path minus its extension is returned.
    return underscore < 0 ? code : code.mid(underscore + 1);
}

LanguageList findLanguages(const QString& folder)
{
    LanguageList found;
    // Only the folder's top level is searched, since no subdirectory flag is given.
    QDirIterator it(folder, QStringList() << "*.qm");
    while (it.hasNext()) {
        QString path = it.next();
        // The file name is what follows the last slash, e.g. "lang_it.qm".
        found.emplace_back(languageCodeOfPath(path), path.mid(path.lastIndexOf('/') + 1));
    }
    return found;
}
