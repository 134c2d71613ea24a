#pragma once
// Palette files ("Morvelian Palette (*.xml)"): one palette's keys at the root
// of a cereal XML archive, numbers with 17 significant digits and no locale.

#include "views/palettes/color_palette.h"

#include <QString>

enum class PaletteFileStatus {
    Done,
    CannotOpen,  // the file cannot be opened (read) or created (write)
    Failed,      // malformed or incomplete content, or the write failed
};

// Writes through a temporary file: a failed write leaves an existing file as it was.
PaletteFileStatus writePaletteFile(const QString& path, const ColorPalette& palette);
// Reads into `palette`; on Failed the keys read before the fault keep their
// new values and the stops stay as they were.
PaletteFileStatus readPaletteFile(const QString& path, ColorPalette& palette);

// Whether a palette from outside the program can be shown and edited: at
// least one stop, a finite range with minimum <= maximum, every colour
// component and position finite and within 0..1.
bool isUsablePalette(const ColorPalette& palette);
