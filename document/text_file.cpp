/*
 * Saves text through QSaveFile, which writes to a temporary file and replaces the target only on
 * commit, so a failed write leaves an existing file as it was. On failure, error gets a translated
 * message with the path and Qt's error text.
 */
#include "document/text_file.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

bool saveTextFile(const std::string& path, const std::string& text, std::string& error)
{
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QCoreApplication::translate("TextFile", "The file %1 cannot be opened for writing: %2")
                    .arg(name, file.errorString())
                    .toStdString();
        return false;
    }
    const qint64 size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.commit()) {
        error = QCoreApplication::translate("TextFile", "The file %1 could not be written: %2")
                    .arg(name, file.errorString())
                    .toStdString();
        return false;
    }
    return true;
}
