#pragma once
// Writes one project member as a cereal XML archive, streamed to a sink: the
// declaration, the root "cereal", one tab of indent per level, lists with the
// attribute size="dynamic" and children value0, value1, ... Numbers are
// formatted without the locale (doubles with 17 significant digits), so what
// the writer produces is what cereal's own XML output archive would.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class XmlWriter {
public:
    // Receives the text in blocks; throws to abort the writing.
    using Sink = std::function<void(const char* data, std::size_t size)>;

    explicit XmlWriter(Sink sink);
    // Closes the root and hands the rest of the text to the sink.
    void finish();

    // Records and lists. A null name is the next valueN of the enclosing list.
    void beginRecord(const char* name = nullptr);
    void beginList(const char* name = nullptr);
    void end();

    void write(const char* name, double value);
    void write(const char* name, std::int32_t value);
    void writeUnsigned(const char* name, std::uint32_t value);
    // An index kept as a signed int: -1 is written as 4294967295.
    void writeIndex(const char* name, int value) { writeUnsigned(name, static_cast<std::uint32_t>(value)); }
    void write(const char* name, bool value);
    void write(const char* name, const std::string& value);
    void write(const char* name, const char* value) { write(name, std::string(value)); }

    void writeList(const char* name, const std::vector<double>& values);
    void writeList(const char* name, const std::vector<bool>& values);
    void writeList(const char* name, const std::vector<int>& values);
    void writeList(const char* name, const std::vector<std::string>& values);

    // A list of records, each written by writeEntry(writer, entry) inside its
    // own valueN element.
    template <class List, class WriteEntry>
    void writeRecords(const char* name, const List& entries, WriteEntry writeEntry)
    {
        beginList(name);
        for (const auto& entry : entries) {
            beginRecord();
            writeEntry(*this, entry);
            end();
        }
        end();
    }

private:
    struct Open {
        std::string name;
        bool isList = false;
        bool tagWritten = false;  // "<name>" written, children follow
        std::size_t counter = 0;  // next valueN of a list
    };

    std::string childName(const char* name);
    void begin(const char* name, bool isList);
    void openParentTag();
    void leaf(const char* name, const char* text, std::size_t length, bool escape);
    void indent(std::size_t depth);
    void flushIfFull();

    Sink sink;
    std::vector<Open> stack;
    std::string buffer;
};
