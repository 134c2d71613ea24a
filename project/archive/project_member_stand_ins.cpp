/*
 * Writes an empty palette list under the three palettes keys and, on read, only looks up those
 * keys, keeping nothing.
 */
#include "project_member_stand_ins.h"

#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"

void StandInPaletteUnit::write(XmlWriter& out) const
{
    out.write("n_palettes", std::int32_t(0));
    out.writeUnsigned("curr_palette", 0);
    out.beginList("palettes");
    out.end();
}

void StandInPaletteUnit::read(const XmlElement& root)
{
    root.at("n_palettes").toInt();
    root.at("curr_palette").toUnsigned();
    root.at("palettes");
}
