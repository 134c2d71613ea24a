#pragma once
// The members of a project archive, in the order in which they are written
// and read, and the seam through which the palettes and the refraction data
// (whose records live above this library) write and read their own member.

#include <cstddef>

class XmlWriter;
class XmlElement;

namespace ProjectMember {
constexpr const char* Document = "tomodoc.xml";      // required: without it the archive is no project
constexpr const char* Grid = "grid.xml";             // expected
constexpr const char* Traces = "traces.xml";         // expected
constexpr const char* Palettes = "palettes.xml";     // expected
constexpr const char* Refraction = "refraction.xml"; // optional, written when refraction data exist
// Optional: the rays of the model, written when the document holds them.
// Without it (or when it does not fit the project) the rays are traced again.
constexpr const char* Rays = "traced_rays.bin";
}  // namespace ProjectMember

// Results of a load or a save.
enum ProjectStatus {
    ProjectDone = 0,
    ProjectFailed = 1,               // not a valid project, or the save failed
    ProjectCancelled = 2,
    ProjectUnsupportedTraceFile = 3, // a trace file whose suffix names no supported format
};

// One member written and read by a serialisation unit of its own. The writer
// calls write() at the member's root element; the reader hands read() the
// root of the parsed member and expects ProjectFormatError (naming the key)
// when the content cannot be used. A unit reads into a target of its own,
// which the caller applies only after the whole load has succeeded.
class ProjectMemberUnit {
public:
    virtual ~ProjectMemberUnit() = default;
    // Whether the member is written at all.
    virtual bool hasContent() const = 0;
    virtual void write(XmlWriter& out) const = 0;
    virtual void read(const XmlElement& root) = 0;
};

// The units of "palettes.xml" and "refraction.xml". Without a unit of the
// caller's, the writer stores no palettes and no refraction data, and the
// reader still reads and checks both members.
struct ProjectMemberUnits {
    ProjectMemberUnit* palettes = nullptr;
    ProjectMemberUnit* refraction = nullptr;
};
