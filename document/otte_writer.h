#pragma once
// Writer of the exchange format ".otte" in the layout readOtteFile reads:
//   otte / 1.0 / 2 / number of spreads
//   "uncertainty" and the picks' uncertainty in ms, on a line of its own,
//   only when one is set for the survey (files without it read as before)
//   per spread: its x list, then its elevation list
//   the shot x list, then the shot elevation list
//   per shot: its spread index, its index in the shot list, its picks in ms
// Numbers with the shortest digits that read back exactly (picks without the
// noise of their last bits beyond 15 digits), a point as the decimal
// separator; every list value is followed by ";".

#include <string>

class TomoDocument;

// The file's text. False, with a message for the user in error, when the
// reader could not read the survey back: no shot, a spread without
// receivers, a shot without picks or without a spread or without one pick per
// receiver, a value that is not a
// finite number.
bool formatOtte(const TomoDocument& doc, std::string& text, std::string& error);

// Formats and saves the file; on any failure nothing is written.
bool writeOtteFile(const std::string& path, const TomoDocument& doc, std::string& error);
