#pragma once
// The save dialogs of the program: the name the user types gets the selected
// filter's extension when it does not end with it already, so that "report1"
// chosen under "(*.pdf)" is written as report1.pdf, as the user expects.

#include <QString>

class QWidget;

// The extensions of one filter entry, dot included, as listed between its
// parentheses: "Images (*.png *.jpg)" gives ".png" and ".jpg". Patterns that
// match any name ("*", "*.*") give none.
QStringList filterExtensions(const QString& filter);

// `fileName` with the filter's first extension added when it ends with none
// of the filter's extensions in any letter case ("X.XML" stays under
// "(*.xml)"); unchanged when the filter names no extension. A name ending in
// a dot, or in another extension of the filter's kind (".jpeg" under an
// image filter), has that ending replaced rather than a second extension.
QString withFilterExtension(const QString& fileName, const QString& filter);

// Asks "%1 already exists. Do you want to replace it?" (Yes, No; No is the
// default); true for Yes.
bool confirmReplace(QWidget* parent, const QString& caption, const QString& path);

// Qt's save dialog (as QFileDialog::getSaveFileName asks; one dialog kept
// for each parent), then the extension of the filter the user left selected. A name that only the added extension makes
// the name of an existing file is replaced only after confirmReplace. Empty
// when the user cancels either.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
