#pragma once
// The interface languages are the translation files in the resources.

#include <QString>
#include <utility>
#include <vector>

using LanguageList = std::vector<std::pair<QString, QString>>;  // (code, file name)

// The code of a translation file path: ":/languages/lang_it.qm" gives "it".
QString languageCodeOfPath(const QString& path);

// Every "*.qm" file of the folder, in the order the folder lists them.
LanguageList findLanguages(const QString& folder);
