#pragma once
// A scratch home folder with a settings file, so that a main window built by
// a benchmark shows no first-start dialog.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <fstream>

namespace bench {

inline void useScratchHome(const QString& name)
{
    const QString home = QDir::tempPath() + "/" + name;
    QDir(home).removeRecursively();
    QDir().mkpath(home + "/morvelian_TMP");
    std::ofstream(home.toStdString() + "/morvelian_TMP/morvelian_settings.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal><language>en</language><app_style>2</app_style></cereal>\n";
    qputenv("HOME", home.toUtf8());
}

}  // namespace bench
