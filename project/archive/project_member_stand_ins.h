#pragma once
// STAND-IN units for "palettes.xml" and "refraction.xml", used until the
// palette model and the refraction data model bring serialisation units of
// their own (ProjectMemberUnit). The palette stand-in writes an empty palette
// list and checks the three keys when reading; the refraction stand-in writes
// nothing and only checks the four required keys of a stored member.

#include "project_members.h"

class StandInPaletteUnit : public ProjectMemberUnit {
public:
    bool hasContent() const override { return true; }
    void write(XmlWriter& out) const override;
    void read(const XmlElement& root) override;
};

class StandInRefractionUnit : public ProjectMemberUnit {
public:
    bool hasContent() const override { return false; }
    void write(XmlWriter& out) const override;
    void read(const XmlElement& root) override;
};
