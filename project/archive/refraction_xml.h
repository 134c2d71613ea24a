#pragma once
// "refraction.xml": the refraction interpretation (phantomed branches,
// results, the layer codes of the picks and the reciprocal shot pairs), and
// the member unit through which the writer and the reader reach it.

#include <memory>

#include "project_members.h"

class RefractionData;
class TomoDocument;

void saveRefraction(XmlWriter& out, const RefractionData& data);
// Reads every key into data; a missing pair index is -1 and a missing
// "enabled" is true. Throws ProjectFormatError naming the key.
void loadRefraction(const XmlElement& root, RefractionData& data);
// Refuses data whose lists or indexes do not fit the survey they were read
// with: a pair index or a shot id naming no shot, layer codes or shifts not
// one per pick, branches whose times are not one per point, per-point
// results of another length.
void checkRefractionFits(const RefractionData& data, const TomoDocument& document);

class RefractionMemberUnit : public ProjectMemberUnit {
public:
    // Writing: the data to store (null: no member).
    explicit RefractionMemberUnit(const RefractionData* toWrite);
    // Reading: the data are read for this document (already read when the
    // member comes) and kept in read().
    explicit RefractionMemberUnit(TomoDocument* readFor);
    ~RefractionMemberUnit() override;

    bool hasContent() const override { return toWrite != nullptr; }
    void write(XmlWriter& out) const override;
    void read(const XmlElement& root) override;

    // What read() produced; null before. The caller takes it over.
    std::unique_ptr<RefractionData> takeRead();

private:
    const RefractionData* toWrite = nullptr;
    TomoDocument* readFor = nullptr;
    std::unique_ptr<RefractionData> readData;
};
