#pragma once
// Reads one project member (a cereal XML archive) into a compact tree and
// gives typed, locale-free access to its keys. The parser is iterative, the
// nesting depth and the element count are capped, and every failure names the
// key it concerns, e.g. "ttArray/value3/ttMisurati/value7". Text without
// entities stays where it is in the member's bytes, so a member of millions
// of samples costs little more than its own size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class QIODevice;

// A member whose content cannot be used; what() names the key and the reason.
class ProjectFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number as the keys hold one: blanks around it and a leading "+" allowed.
// invalid_argument when the text is no number, result_out_of_range when it
// is beyond a double.
std::errc readXmlNumber(std::string_view text, double& value);

struct XmlLimits {
    std::size_t maxDepth = 64;              // the members nest 8 levels at most
    std::size_t maxElements = 64u << 20;    // about 2 GB of tree
    std::uint64_t maxBytes = 512u << 20;    // the member's own size
};

// Counts start tags as a member's bytes arrive, so that a member of millions
// of tiny elements is refused before it is read whole, written out or built
// into a tree (some 40 bytes a node, ten times an empty element's own size).
// add() throws ProjectFormatError once the count passes the limit or outruns
// the bytes: cereal spends at least 14 bytes on an element.
class XmlElementCounter {
public:
    explicit XmlElementCounter(const XmlLimits& limits) : limits(limits) {}
    void add(const char* data, std::size_t size);

private:
    XmlLimits limits;
    std::size_t elements = 0;
    std::uint64_t bytes = 0;
    bool afterOpen = false;
};

class XmlTree;

// One element of a parsed member; a light handle into its tree.
class XmlElement {
public:
    XmlElement(const XmlTree* tree, std::uint32_t node) : tree(tree), node(node) {}

    std::string_view name() const;
    // The element's path below the root, for messages.
    std::string path() const;
    std::size_t childCount() const;
    // The first child of that name, if any.
    std::optional<XmlElement> find(std::string_view key) const;
    // The first child of that name; ProjectFormatError when missing.
    XmlElement at(std::string_view key) const;
    // All children in document order, or those of one name.
    std::vector<XmlElement> children() const;
    std::vector<XmlElement> children(std::string_view key) const;

    // The element's text, exactly as written (entities resolved).
    std::string_view text() const;
    std::string toString() const { return std::string(text()); }
    double toDouble() const;
    // As toDouble, refusing NaN and infinities (positions, lengths).
    double toFiniteDouble() const;
    std::int32_t toInt() const;
    // Unsigned 32-bit keys; negative numbers keep their bit pattern, so -1
    // reads as 4294967295.
    std::uint32_t toUnsigned() const;
    // An unsigned key that stands for a signed index: 4294967295 is -1.
    int toIndex() const { return static_cast<int>(toUnsigned()); }
    bool toBool() const;

    [[noreturn]] void fail(const std::string& reason) const;

private:
    const XmlTree* tree;
    std::uint32_t node;
};

class XmlTree {
public:
    // Parses a whole member; throws ProjectFormatError on malformed XML, a
    // document type declaration, nesting or size beyond the limits, or a
    // root other than "cereal". The member's size and its number of elements
    // are judged before its bytes are read and before the tree is built.
    static std::unique_ptr<XmlTree> parse(QIODevice& input, const XmlLimits& limits = {});
    static std::unique_ptr<XmlTree> parse(std::string bytes, const XmlLimits& limits = {});
    XmlElement root() const { return XmlElement(this, 0); }

private:
    friend class XmlElement;
    friend class XmlParser;
    static constexpr std::uint32_t kNone = 0xffffffffu;
    // Names stay in the member's bytes: a list's entries are named value0,
    // value1, ..., as many names as entries, so no table of names is kept.
    struct Node {
        std::uint64_t nameBegin = 0;  // in source
        std::uint64_t textBegin = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t parent = kNone;
        std::uint32_t firstChild = kNone;
        std::uint32_t nextSibling = kNone;
        std::uint32_t childCount = 0;
        std::uint32_t textLength = 0;
        bool textDecoded = false;  // in decoded, else in source
    };
    std::string_view nameOf(const Node& node) const
    {
        return std::string_view(source).substr(node.nameBegin, node.nameLength);
    }
    // Parses bytes whose size and elements the caller has judged.
    static std::unique_ptr<XmlTree> parseJudged(std::string bytes, const XmlLimits& limits);

    std::string source;   // the member's bytes
    std::string decoded;  // texts that held entities or CDATA
    std::vector<Node> nodes;
};

// Typed reading of the common shapes.
std::vector<double> readDoubles(const XmlElement& list);
std::vector<double> readFiniteDoubles(const XmlElement& list);
std::vector<int> readInts(const XmlElement& list);
std::vector<bool> readBools(const XmlElement& list);
std::vector<std::string> readStrings(const XmlElement& list);

template <class T, class ReadEntry>
std::vector<T> readRecords(const XmlElement& list, ReadEntry readEntry)
{
    std::vector<T> out;
    out.reserve(list.childCount());
    for (const XmlElement& entry : list.children())
        out.push_back(readEntry(entry));
    return out;
}
