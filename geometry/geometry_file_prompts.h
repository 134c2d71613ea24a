#pragma once
// The questions and boxes shared by the commands that read and write geometry files.

#include <QString>
#include <string>

struct GeometryCsvError;

// The separator label chosen in a modal CSV separator dialog; empty when cancelled.
std::string askSeparatorLabel();

// The modal box for a geometry file that was refused: "Error Message", the
// informative text and, on a line of its own, the reason.
void showGeometryFileError(const QString& informative, const QString& reason);

// The user's words for why a geometry CSV file was refused.
QString describeGeometryCsvError(const GeometryCsvError& error);
