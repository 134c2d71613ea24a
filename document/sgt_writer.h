#pragma once
// Writer of ".sgt" files (layout in sgt_file.h) that readSgt reads back:
//   the points: every place of a shot with a time and of its spread's
//   receivers, once each, along the line, as "x y" (the format's y is up)
//   the measurements: one "s g t" line per pick, shot after shot, receivers
//   in their spread's order, t in seconds
// The format holds times only: a receiver not picked, without a pick or with
// a rejected one gets no line, a shot without times is left out and shots at
// one place are one source. Numbers with the shortest digits that read back
// exactly (times without the noise of their last bits beyond 12 digits), a
// point as the decimal separator whatever the locale.

#include <string>

class TomoDocument;

// The file's text. False, with a message for the user in error, when there
// is no time to write, a shot has no spread or not one pick per receiver of
// it, a position or a pick is not a finite number, or two shots at one place
// have times at the same receiver (the format holds one per source and
// receiver).
bool formatSgt(const TomoDocument& doc, std::string& text, std::string& error);

// Formats and saves the file; on any failure nothing is written.
bool writeSgtFile(const std::string& path, const TomoDocument& doc, std::string& error);
