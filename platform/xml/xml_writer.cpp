/*
 * Streams a cereal-style XML document into a caller-supplied sink through a growing text buffer. A
 * stack of open elements tracks nesting: the constructor pushes the root, begin* pushes, end pops,
 * and finish closes the root. A parent's start tag is written lazily, when its first child or its
 * end arrives, so an element with no children becomes a self-closing tag. Each leaf or end hands
 * the buffer to the sink once it reaches 64 KiB, so the sink sees blocks a little over that size,
 * plus whatever is left at finish.
 */
#include "xml_writer.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <stdexcept>

namespace {

// Checked only after a leaf or an end, so one long leaf can push a block well past this size.
constexpr std::size_t kFlushSize = 1 << 16;

bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        // Covers all five predefined XML entities, so any string value survives a round trip
        // through the reader.
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

}  // namespace

XmlWriter::XmlWriter(Sink sink) : sink(std::move(sink))
{
    // The root's start tag is already in the buffer, which is why its stack entry is marked
    // tagWritten and its depth is 0.
    buffer = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n";
    stack.push_back({"cereal", false, true, 0});
}

void XmlWriter::finish()
{
    // Only the root may still be open; after the stack is cleared, any later end() throws
    // logic_error because fewer than two entries remain.
    if (stack.size() != 1)
        throw std::logic_error("XmlWriter: an element is still open");
    buffer += "</cereal>\n\n";
    stack.clear();
    sink(buffer.data(), buffer.size());
    buffer.clear();
}

std::string XmlWriter::childName(const char* name)
{
    if (name)
        return name;
    // Uses the enclosing element's counter whatever its kind, so unnamed children of a record are
    // numbered too.
    return "value" + std::to_string(stack.back().counter++);
}

void XmlWriter::indent(std::size_t depth) { buffer.append(depth, '\t'); }

// An element's start tag waits until its first child shows whether it is
// written as <name/> or as <name>...</name>.
void XmlWriter::openParentTag()
{
    Open& parent = stack.back();
    if (parent.tagWritten)
        return;
    // The parent sits at depth stack.size() - 1 because the root is at index 0 with no indent.
    indent(stack.size() - 1);
    buffer += '<';
    buffer += parent.name;
    if (parent.isList)
        buffer += " size=\"dynamic\"";
    buffer += ">\n";
    parent.tagWritten = true;
}

void XmlWriter::begin(const char* name, bool isList)
{
    openParentTag();
    // The child's own tag is not written yet; it waits for its first child or for end().
    stack.push_back({childName(name), isList, false, 0});
}

void XmlWriter::beginRecord(const char* name) { begin(name, false); }
void XmlWriter::beginList(const char* name) { begin(name, true); }

void XmlWriter::end()
{
    if (stack.size() < 2)
        throw std::logic_error("XmlWriter: end() without an open element");
    const Open& element = stack.back();
    if (element.tagWritten) {
        indent(stack.size() - 1);
        buffer += "</" + element.name + ">\n";
    } else {
        indent(stack.size() - 1);
        buffer += '<';
        buffer += element.name;
        if (element.isList)
            buffer += " size=\"dynamic\"";
        buffer += "/>\n";
    }
    stack.pop_back();
    // Only end() and leaf() flush, so a start tag left waiting by begin() always reaches the sink
    // with its first child or its end.
    flushIfFull();
}

void XmlWriter::leaf(const char* name, const char* text, std::size_t length, bool escape)
{
    openParentTag();
    // The tag is kept in a small buffer: a sample list writes millions of them.
    char counted[32];
    const char* tag = name;
    std::size_t tagLength = 0;
    if (name) {
        // Named leaves do not touch the parent's counter, so named and unnamed children can be
        // mixed.
        tagLength = std::strlen(name);
    } else {
        std::memcpy(counted, "value", 5);
        // "value" plus the 20 digits of the largest 64-bit counter still fits in 32 bytes.
        const auto result = std::to_chars(counted + 5, counted + sizeof counted, stack.back().counter++);
        tag = counted;
        tagLength = std::size_t(result.ptr - counted);
    }
    indent(stack.size());
    buffer += '<';
    buffer.append(tag, tagLength);
    // Leading or trailing blanks are marked xml:space="preserve" so a reader keeps them; empty
    // text gives <name></name>.
    if (length > 0 && (isXmlBlank(text[0]) || isXmlBlank(text[length - 1])))
        buffer += " xml:space=\"preserve\"";
    buffer += '>';
    // Numbers and booleans are written unescaped, since their text cannot hold any of the five
    // escaped characters.
    if (escape)
        appendEscaped(buffer, std::string_view(text, length));
    else
        buffer.append(text, length);
    buffer += "</";
    buffer.append(tag, tagLength);
    buffer += ">\n";
    flushIfFull();
}

void XmlWriter::write(const char* name, double value)
{
    char text[64];
    // Seventeen significant digits read back to the same double: 0.1 becomes
    // "0.10000000000000001".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    leaf(name, text, std::size_t(result.ptr - text), false);
}

void XmlWriter::write(const char* name, std::int32_t value)
{
    // Sixteen bytes hold the longest int32, "-2147483648", which is eleven characters.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    leaf(name, text, std::size_t(result.ptr - text), false);
}

void XmlWriter::writeUnsigned(const char* name, std::uint32_t value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    leaf(name, text, std::size_t(result.ptr - text), false);
}

void XmlWriter::write(const char* name, bool value)
{
    // These are the only two spellings toBool accepts on reading.
    if (value)
        leaf(name, "true", 4, false);
    else
        leaf(name, "false", 5, false);
}

void XmlWriter::write(const char* name, const std::string& value) { leaf(name, value.data(), value.size(), true); }

void XmlWriter::writeList(const char* name, const std::vector<double>& values)
{
    beginList(name);
    for (double v : values)
        write(nullptr, v);
    end();
}

void XmlWriter::writeList(const char* name, const std::vector<bool>& values)
{
    beginList(name);
    for (bool v : values)
        write(nullptr, v);
    end();
}

void XmlWriter::writeList(const char* name, const std::vector<int>& values)
{
    beginList(name);
    for (int v : values)
        write(nullptr, std::int32_t(v));
    end();
}

void XmlWriter::writeList(const char* name, const std::vector<std::string>& values)
{
    beginList(name);
    for (const std::string& v : values)
        write(nullptr, v);
    end();
}

void XmlWriter::flushIfFull()
{
    if (buffer.size() < kFlushSize)
        return;
    sink(buffer.data(), buffer.size());
    buffer.clear();
}
