#pragma once
// Headings of the travel-time table: one per shot column and one per
// receiver row, each telling its place along the line.

#include <QStringList>

class TomoDocument;

// "x m" per shot, x with six significant digits or more where two shots
// differ only beyond them; shots that stand at one place also get their
// number ("-1.5 m (shot 3)"), so that no two columns share a heading.
QStringList shotHeadings(const TomoDocument& doc);

// "x m" per receiver of all spreads in spread order; with more than one
// spread each also names its spread.
QStringList receiverHeadings(const TomoDocument& doc);
