#pragma once
// STAND-IN unit for "palettes.xml", used until the palette model brings the
// XML form of a palette. It writes an empty palette list and checks the
// three keys when reading.

#include "project_members.h"

class StandInPaletteUnit : public ProjectMemberUnit {
public:
    bool hasContent() const override { return true; }
    void write(XmlWriter& out) const override;
    void read(const XmlElement& root) override;
};
