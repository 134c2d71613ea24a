#include "shell/languages.h"

#include <QDirIterator>

QString languageCodeOfPath(const QString& path)
{
    QString code = path.left(path.lastIndexOf('.'));
    int underscore = code.indexOf('_');
    return underscore < 0 ? code : code.mid(underscore + 1);
}

LanguageList findLanguages(const QString& folder)
{
    LanguageList found;
    QDirIterator it(folder, QStringList() << "*.qm");
    while (it.hasNext()) {
        QString path = it.next();
        found.emplace_back(languageCodeOfPath(path), path.mid(path.lastIndexOf('/') + 1));
    }
    return found;
}
