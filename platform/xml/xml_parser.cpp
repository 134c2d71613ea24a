// The parser behind XmlTree::parse: strict about the structure (tags that
// match, quoted attributes, known entities, one root), lenient about what the
// members never hold (the declaration's encoding is taken as UTF-8, comments
// and processing instructions are skipped), and without any recursion.

#include <QIODevice>

#include "xml_tree.h"

#include <algorithm>
#include <cstring>

namespace {

// Only the four XML blanks count; any other control character is text or an error.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Every byte from 0x80 up is accepted, so multibyte UTF-8 names pass without decoding. The
    // cast keeps such bytes from being negative where char is signed.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool isNameChar(char c)
{
    // Digits, '.' and '-' may follow a name's first character but not start a name, so "<1a>" is
    // not a start tag.
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

void appendCodePoint(std::string& out, std::uint32_t cp)
{
    // Encodes by range. For example, 0xE9 is below 0x800 and becomes the two bytes 0xC3 0xA9.
    // Callers reject surrogates and values above 0x10FFFF before calling.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Walks tree.source once with the pointer p and appends nodes to tree.nodes in document order.
// Open elements are kept on the vector open instead of the call stack. An element's text is stored
// as offsets into the source, or into tree.decoded once it had to be decoded.
class XmlParser {
public:
    // begin, p and end point into tree.source, which must not change while the parser runs.
    XmlParser(XmlTree& tree, const XmlLimits& limits)
        : tree(tree), limits(limits), begin(tree.source.data()), p(begin), end(begin + tree.source.size())
    {
    }

    void parse()
    {
        // A UTF-8 byte order mark is skipped before anything else.
        if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
            p += 3;
        skipMisc();
        if (p == end)
            throw ProjectFormatError("no <cereal> root element");
        if (*p != '<' || p + 1 == end || !isNameStart(p[1]))
            fail("text or markup before the root element");
        startElement();
        // Each content call handles one piece and may open or close an element. The loop ends when
        // the root closes.
        while (!open.empty())
            content();
        skipMisc();
        if (p != end)
            fail("content after the root element");
    }

private:
    // An element whose end tag has not been seen yet.
    struct Open {
        std::uint32_t node;
        const char* name;
        std::size_t nameLength;
        // Lets the next child be linked after the last one without walking the siblings.
        std::uint32_t lastChild = XmlTree::kNone;
        bool hasChildren = false;
        // The text so far: one run of the source, or (after an entity, a
        // CDATA section or a second run) the decoded text from decodedBegin.
        const char* runBegin = nullptr;
        const char* runEnd = nullptr;
        bool inDecoded = false;
        std::size_t decodedBegin = 0;
    };

    [[noreturn]] void fail(const std::string& reason) const
    {
        // Counts the newlines before where parsing stopped: a failure on the third line finds two
        // newlines.
        const long line = 1 + std::count(begin, std::min(p, end), '\n');
        throw ProjectFormatError("not well-formed XML (line " + std::to_string(line) + "): " + reason);
    }

    bool startsWith(const char* text) const
    {
        const std::size_t n = std::strlen(text);
        // The comparison stops at end, so text cut off by the end of input does not match.
        return std::size_t(end - p) >= n && std::memcmp(p, text, n) == 0;
    }

    // Moves past the next occurrence of terminator; fails without one.
    void skipPast(const char* terminator, const char* what)
    {
        const char* at = std::search(p, end, terminator, terminator + std::strlen(terminator));
        if (at == end)
            fail(std::string(what) + " is not closed");
        // p moves past the terminator, not just to it.
        p = at + std::strlen(terminator);
    }

    void skipBlanks()
    {
        while (p != end && isBlank(*p))
            ++p;
    }

    // Blanks, comments and processing instructions outside the root.
    void skipMisc()
    {
        for (;;) {
            skipBlanks();
            if (startsWith("<!--"))
                skipPast("-->", "a comment");
            else if (startsWith("<?"))
                skipPast("?>", "a processing instruction");
            else if (startsWith("<!DOCTYPE") || startsWith("<!ENTITY"))
                throw ProjectFormatError("a document type declaration is not allowed");
            else
                return;
        }
    }

    std::pair<const char*, std::size_t> name()
    {
        const char* start = p;
        if (p == end || !isNameStart(*p))
            fail("a name is expected");
        while (p != end && isNameChar(*p))
            ++p;
        return {start, std::size_t(p - start)};
    }

    void skipAttributes()
    {
        for (;;) {
            // Whether a blank came is noted before the blanks are skipped. 'a="1"b="2"' therefore
            // fails, and so does a quote right after the tag name.
            const bool blank = p != end && isBlank(*p);
            skipBlanks();
            if (p == end)
                fail("a start tag is not closed");
            if (*p == '>' || *p == '/')
                return;
            if (!blank)
                fail("a blank is expected between attributes");
            // Attribute names and values are checked but never stored; nodes keep no attributes.
            name();
            skipBlanks();
            if (p == end || *p != '=')
                fail("an attribute has no value");
            ++p;
            skipBlanks();
            if (p == end || (*p != '"' && *p != '\''))
                fail("an attribute value is not quoted");
            const char quote = *p++;
            while (p != end && *p != quote) {
                // Entities inside attribute values are not checked.
                if (*p == '<')
                    fail("'<' in an attribute value");
                ++p;
            }
            if (p == end)
                fail("an attribute value is not closed");
            ++p;
        }
    }

    // At "<name": adds the element and, unless it is empty, opens it.
    void startElement()
    {
        // Both limits are checked before the node is added, so the limits are never exceeded.
        if (open.size() >= limits.maxDepth)
            throw ProjectFormatError("elements nest deeper than " + std::to_string(limits.maxDepth) + " levels");
        if (tree.nodes.size() >= limits.maxElements)
            throw ProjectFormatError("more than " + std::to_string(limits.maxElements) + " elements");
        ++p;
        const auto [tag, length] = name();
        // nameLength holds 32 bits.
        if (length > 0xffffffffu)
            fail("a name longer than 4 GB");
        XmlTree::Node node;
        node.nameBegin = std::uint64_t(tag - begin);
        node.nameLength = static_cast<std::uint32_t>(length);
        const auto index = static_cast<std::uint32_t>(tree.nodes.size());
        if (open.empty()) {
            const std::string_view root(tag, length);
            // The root must be named cereal; the name is compared only once, at the root.
            if (root != "cereal")
                throw ProjectFormatError("the root element is <" + std::string(root) + ">, not <cereal>");
        } else {
            Open& parent = open.back();
            if (!parent.hasChildren) {
                parent.hasChildren = true;
                if (parent.inDecoded)
                    tree.decoded.resize(parent.decodedBegin);
            }
            node.parent = parent.node;
            XmlTree::Node& parentNode = tree.nodes[parent.node];
            if (parent.lastChild == XmlTree::kNone)
                parentNode.firstChild = index;
            else
                tree.nodes[parent.lastChild].nextSibling = index;
            parent.lastChild = index;
            // Children are linked as a list: firstChild, then nextSibling from each child, counted
            // in childCount.
            ++parentNode.childCount;
        }
        tree.nodes.push_back(node);
        skipAttributes();
        // skipAttributes returns only at '>' or '/', so *p is one of them.
        if (*p == '/') {
            ++p;
            if (p == end || *p != '>')
                fail("'/' without '>' in a start tag");
            ++p;
            return;
        }
        ++p;
        Open element;
        element.node = index;
        element.name = tag;
        element.nameLength = length;
        open.push_back(element);
    }

    void endElement()
    {
        // Past "</".
        p += 2;
        const auto [tag, length] = name();
        Open& element = open.back();
        // "</a>" closing "<ab>" fails because the lengths differ.
        if (length != element.nameLength || std::memcmp(tag, element.name, length) != 0)
            fail("</" + std::string(tag, length) + "> closes <" + std::string(element.name, element.nameLength) + ">");
        // Blanks are allowed between the name and '>' in an end tag.
        skipBlanks();
        if (p == end || *p != '>')
            fail("an end tag is not closed");
        ++p;
        // Only an element without children stores text. In <a>1<b/>2</a>, a keeps no text.
        if (!element.hasChildren) {
            XmlTree::Node& node = tree.nodes[element.node];
            std::size_t textBegin = 0, textLength = 0;
            if (element.inDecoded) {
                textBegin = element.decodedBegin;
                textLength = tree.decoded.size() - element.decodedBegin;
                node.textDecoded = true;
            } else if (element.runBegin) {
                textBegin = std::size_t(element.runBegin - begin);
                textLength = std::size_t(element.runEnd - element.runBegin);
            }
            // textLength holds 32 bits.
            if (textLength > 0xffffffffu)
                throw ProjectFormatError("a text longer than 4 GB");
            node.textBegin = textBegin;
            node.textLength = static_cast<std::uint32_t>(textLength);
        }
        open.pop_back();
    }

    // The text of the open element continues in decoded form.
    std::string& decodedText()
    {
        Open& element = open.back();
        if (!element.inDecoded) {
            element.inDecoded = true;
            element.decodedBegin = tree.decoded.size();
            if (element.runBegin)
                tree.decoded.append(element.runBegin, element.runEnd);
        }
        return tree.decoded;
    }

    void addRun(const char* from, const char* to)
    {
        Open& element = open.back();
        // Text after the first child, and empty runs, are not recorded.
        if (element.hasChildren || from == to)
            return;
        // A second run means an entity, a CDATA section or a comment came in between. "a<!--x-->b"
        // is stored as the decoded "ab".
        if (element.inDecoded || element.runBegin)
            decodedText().append(from, to);
        else {
            element.runBegin = from;
            element.runEnd = to;
        }
    }

    void entity()
    {
        const char* start = ++p;
        // Stops after 12 characters, so a longer reference fails for want of a ';'.
        while (p != end && *p != ';' && p - start < 12)
            ++p;
        if (p == end || *p != ';')
            fail("an entity reference has no ';'");
        const std::string ref(start, p);
        ++p;
        std::uint32_t cp = 0;
        if (ref == "lt")
            cp = '<';
        else if (ref == "gt")
            cp = '>';
        else if (ref == "amp")
            cp = '&';
        else if (ref == "apos")
            cp = '\'';
        else if (ref == "quot")
            cp = '"';
        else if (ref.size() > 1 && ref[0] == '#') {
            // Only a lowercase 'x' marks hexadecimal; "&#X41;" fails the digit check.
            const bool hex = ref[1] == 'x';
            const std::string digits = ref.substr(hex ? 2 : 1);
            // Only digits of the chosen base reach stoul.
            if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                                      std::string::npos)
                fail("&" + ref + "; is no character");
            const unsigned long value = std::stoul(digits, nullptr, hex ? 16 : 10);
            // Rejects zero, values beyond Unicode and UTF-16 surrogates.
            if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                fail("&" + ref + "; is no character");
            cp = static_cast<std::uint32_t>(value);
        } else {
            // Thrown without a line number, unlike fail.
            throw ProjectFormatError("the entity &" + ref + "; is not defined");
        }
        // A reference inside an element with children is still checked, then dropped.
        if (!open.back().hasChildren)
            appendCodePoint(decodedText(), cp);
    }

    // One piece of an open element's content.
    void content()
    {
        // The input ended while elements were still open.
        if (p == end)
            fail("<" + std::string(open.back().name, open.back().nameLength) + "> is not closed");
        if (*p == '&')
            return entity();
        if (*p != '<') {
            const char* start = p;
            // A run stops at '&' so that entities are decoded separately.
            while (p != end && *p != '<' && *p != '&')
                ++p;
            return addRun(start, p);
        }
        if (startsWith("</"))
            return endElement();
        if (startsWith("<!--"))
            return skipPast("-->", "a comment");
        if (startsWith("<![CDATA[")) {
            // p + 9 is just past "<![CDATA["; after skipPast, p - 3 is where "]]>" began. The
            // section is taken as it is, with no entities decoded.
            const char* start = p + 9;
            skipPast("]]>", "a CDATA section");
            if (!open.back().hasChildren)
                decodedText().append(start, p - 3);
            return;
        }
        if (startsWith("<?"))
            return skipPast("?>", "a processing instruction");
        // Any other "<!" markup, such as a DOCTYPE inside the root.
        if (startsWith("<!"))
            throw ProjectFormatError("a document type declaration is not allowed");
        // Anything else beginning with '<' is a child's start tag; name() rejects a '<' that is
        // not followed by a name.
        startElement();
    }

    XmlTree& tree;
    const XmlLimits& limits;
    const char* begin;
    const char* p;
    const char* end;
    std::vector<Open> open;
};

namespace {

// Whole megabytes, rounded down: 1.5 MB is reported as "1 MB".
std::string megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Cereal spends at least 14 bytes on an element (<x>0</x> and its indent);
// a large member of much smaller ones is no member the program wrote.
constexpr std::size_t kMinBytesPerElement = 8;
// The density test applies only beyond 2^20 = 1,048,576 elements, so a smaller member never fails
// it.
constexpr std::size_t kElementsJudgedByDensity = 1u << 20;

}  // namespace

void XmlElementCounter::add(const char* data, std::size_t size)
{
    // An element starts where '<' is followed by a name; the scan jumps from
    // one '<' to the next: a large grid's 60 MB of text is scanned as it is measured.
    if (size > 0) {
        const char* const end = data + size;
        // An element start split across two calls: the last block ended with '<' and this one
        // starts with a name character.
        if (afterOpen && isNameStart(*data))
            ++elements;
        afterOpen = end[-1] == '<';
        // memchr jumps from one '<' to the next. A '<' that is the block's last byte is left to
        // the afterOpen test of the next call.
        for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)))); ++p)
            if (p + 1 != end && isNameStart(p[1]))
                ++elements;
    }
    bytes += size;
    // Every '<' followed by a name character is counted, including those inside comments or CDATA,
    // so the count can exceed the nodes the parser creates.
    if (elements > limits.maxElements)
        throw ProjectFormatError("more than " + std::to_string(limits.maxElements) + " elements");
    // 2,000,000 elements in 10 MB fail this test: 10,485,760 / 8 = 1,310,720, which is less than
    // 2,000,000.
    if (elements > kElementsJudgedByDensity && elements > bytes / kMinBytesPerElement)
        throw ProjectFormatError(std::to_string(elements) + " elements in the first " + std::to_string(bytes) +
                                 " bytes: fewer than " + std::to_string(kMinBytesPerElement) +
                                 " bytes per element, which no member holds");
}

std::unique_ptr<XmlTree> XmlTree::parse(std::string bytes, const XmlLimits& limits)
{
    // The size is checked before the counting scan.
    if (bytes.size() > limits.maxBytes)
        throw ProjectFormatError("the member is larger than " + megabytes(limits.maxBytes));
    // A temporary counter is made just for its checks, which throw on failure.
    XmlElementCounter(limits).add(bytes.data(), bytes.size());
    return parseJudged(std::move(bytes), limits);
}

std::unique_ptr<XmlTree> XmlTree::parseJudged(std::string bytes, const XmlLimits& limits)
{
    std::unique_ptr<XmlTree> tree(new XmlTree);
    tree->source = std::move(bytes);
    // Cereal's members spend 20 to 50 bytes on an element; memory that the
    // guess leaves untouched costs nothing.
    tree->nodes.reserve(std::min(limits.maxElements, tree->source.size() / 16 + 16));
    XmlParser(*tree, limits).parse();
    return tree;
}

std::unique_ptr<XmlTree> XmlTree::parse(QIODevice& input, const XmlLimits& limits)
{
    std::string bytes;
    // Only a random-access device reports a size that can be checked up front and reserved.
    if (!input.isSequential()) {
        // The size is measured from the current position, since reading starts there.
        const qint64 size = input.size() - input.pos();
        if (size < 0 || std::uint64_t(size) > limits.maxBytes)
            throw ProjectFormatError("the member is larger than " + megabytes(limits.maxBytes) + " (" +
                                     std::to_string(size) + " bytes)");
        bytes.reserve(std::size_t(size));
    }
    XmlElementCounter counter(limits);
    // A 64 KB block on the stack.
    char block[1 << 16];
    qint64 n = 0;
    while ((n = input.read(block, sizeof block)) > 0) {
        // Counting block by block makes a member with too many elements fail before it has all
        // been read.
        counter.add(block, std::size_t(n));
        bytes.append(block, std::size_t(n));
        // Checked again as the data comes, because the size read may differ from the size
        // reported, and a sequential device reported none.
        if (bytes.size() > limits.maxBytes)
            throw ProjectFormatError("the member is larger than " + megabytes(limits.maxBytes));
    }
    // read returns -1 on an error and 0 at the end.
    if (n < 0)
        throw ProjectFormatError("the member cannot be read: " + input.errorString().toStdString());
    return parseJudged(std::move(bytes), limits);  // counted as it was read
}
