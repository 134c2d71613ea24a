#pragma once
// "palettes.xml": the window's palette list. Every palette is written, the
// built-in ones too; on reading only the palettes the user made (editable
// ones) are kept, as the built-in ones come from the program itself.

#include <vector>

#include "project_members.h"
#include "views/palettes/color_palette.h"

class PaletteMemberUnit : public ProjectMemberUnit {
public:
    // Writing: the list to store.
    explicit PaletteMemberUnit(const PaletteList* toWrite);
    // Reading: the editable palettes end up in read().
    PaletteMemberUnit() = default;

    bool hasContent() const override { return true; }
    void write(XmlWriter& out) const override;
    // Throws ProjectFormatError naming the key of a palette that cannot be
    // read or could not be drawn (no stops, a range or colour out of bounds).
    void read(const XmlElement& root) override;

    // The user's palettes read, in file order.
    std::vector<ColorPalette> read_palettes;

private:
    const PaletteList* toWrite = nullptr;
};
