/*
 * Answers typed questions about one element of a parsed XmlTree and turns malformed values into
 * ProjectFormatError messages that carry the element's path. An XmlElement is only a tree pointer
 * plus a node index, so every query walks the shared Node array through parent, firstChild and
 * nextSibling. Names are always read from the member's source bytes; text is read from source or
 * from decoded, depending on the node's flag. The typed readers trim blanks and drop a leading "+"
 * before std::from_chars, which accepts neither, and the list helpers apply one reader to every
 * child in document order.
 */
#include "xml_tree.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text)
{
    if (text.size() > 40)
        return "'" + std::string(text.substr(0, 40)) + "...'";
    return "'" + std::string(text) + "'";
}

}  // namespace

std::string_view XmlElement::name() const { return tree->nameOf(tree->nodes[node]); }

std::string XmlElement::path() const
{
    std::string result;
    // Climbs parent links and stops once it reaches the root, so "cereal" never appears and the
    // root's path is empty; a value3 under ttArray under the root gives "ttArray/value3".
    for (std::uint32_t n = node; tree->nodes[n].parent != XmlTree::kNone; n = tree->nodes[n].parent) {
        const std::string part(tree->nameOf(tree->nodes[n]));
        result = result.empty() ? part : part + "/" + result;
    }
    return result;
}

std::size_t XmlElement::childCount() const { return tree->nodes[node].childCount; }

std::optional<XmlElement> XmlElement::find(std::string_view key) const
{
    // Linear scan of the sibling chain; with duplicate names the first in document order wins.
    for (std::uint32_t c = tree->nodes[node].firstChild; c != XmlTree::kNone; c = tree->nodes[c].nextSibling)
        if (tree->nameOf(tree->nodes[c]) == key)
            return XmlElement(tree, c);
    return std::nullopt;
}

XmlElement XmlElement::at(std::string_view key) const
{
    if (const auto child = find(key))
        return *child;
    // For a child of the root the path is empty, so the message reads "key 'name' is missing" with
    // no leading slash.
    const std::string here = path();
    throw ProjectFormatError("key '" + (here.empty() ? "" : here + "/") + std::string(key) + "' is missing");
}

std::vector<XmlElement> XmlElement::children() const
{
    std::vector<XmlElement> out;
    out.reserve(childCount());
    for (std::uint32_t c = tree->nodes[node].firstChild; c != XmlTree::kNone; c = tree->nodes[c].nextSibling)
        out.emplace_back(tree, c);
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view key) const
{
    std::vector<XmlElement> out;
    for (std::uint32_t c = tree->nodes[node].firstChild; c != XmlTree::kNone; c = tree->nodes[c].nextSibling)
        if (tree->nameOf(tree->nodes[c]) == key)
            out.emplace_back(tree, c);
    return out;
}

std::string_view XmlElement::text() const
{
    const XmlTree::Node& n = tree->nodes[node];
    // Offsets index whichever buffer textDecoded selects, so the view lives only as long as the
    // tree.
    return std::string_view(n.textDecoded ? tree->decoded : tree->source).substr(n.textBegin, n.textLength);
}

void XmlElement::fail(const std::string& reason) const
{
    throw ProjectFormatError("key '" + path() + "': " + reason);
}

std::errc readXmlNumber(std::string_view text, double& value)
{
    std::string_view t = trimmed(text);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    // A partial parse such as "1.5x" stops before the end and is reported as invalid_argument, as
    // is text that is empty after trimming.
    if (t.empty() || result.ptr != t.data() + t.size())
        return std::errc::invalid_argument;
    return result.ec;
}

double XmlElement::toDouble() const
{
    // std::from_chars also accepts "inf" and "nan", so those pass here; toFiniteDouble is the
    // reader that rejects them.
    double value = 0.0;
    const std::errc result = readXmlNumber(text(), value);
    if (result == std::errc::invalid_argument)
        fail(quoted(text()) + " is not a number");
    // Any other error code left by from_chars is reported as out of range, e.g. "1e400".
    if (result != std::errc())
        fail(quoted(text()) + " is out of range");
    return value;
}

double XmlElement::toFiniteDouble() const
{
    const double value = toDouble();
    if (!std::isfinite(value))
        fail(quoted(text()) + " is not a finite number");
    return value;
}

std::int32_t XmlElement::toInt() const
{
    std::string_view t = trimmed(text());
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    std::int32_t value = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    // Parsing straight into int32 makes "3000000000" fail as result_out_of_range, which this
    // message reports like any other bad text.
    if (t.empty() || result.ec != std::errc() || result.ptr != t.data() + t.size())
        fail(quoted(text()) + " is not a whole number");
    return value;
}

std::uint32_t XmlElement::toUnsigned() const
{
    std::string_view t = trimmed(text());
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    // Parsed as long long so the accepted range [-2147483648, 4294967295] can be checked; -1 then
    // casts to 4294967295, matching the header's rule.
    long long value = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || result.ec != std::errc() || result.ptr != t.data() + t.size() || value > 0xffffffffLL ||
        value < -0x80000000LL)
        fail(quoted(text()) + " is not an unsigned 32-bit number");
    return static_cast<std::uint32_t>(value);
}

bool XmlElement::toBool() const
{
    const std::string_view t = trimmed(text());
    if (t == "true")
        return true;
    if (t == "false")
        return false;
    // fail is [[noreturn]], so no return value is needed after it.
    fail(quoted(text()) + " is neither true nor false");
}

std::vector<double> readDoubles(const XmlElement& list)
{
    return readRecords<double>(list, [](const XmlElement& e) { return e.toDouble(); });
}

std::vector<double> readFiniteDoubles(const XmlElement& list)
{
    return readRecords<double>(list, [](const XmlElement& e) { return e.toFiniteDouble(); });
}

std::vector<int> readInts(const XmlElement& list)
{
    return readRecords<int>(list, [](const XmlElement& e) { return e.toInt(); });
}

std::vector<bool> readBools(const XmlElement& list)
{
    // Same loop as readRecords, written out for std::vector<bool>.
    std::vector<bool> out;
    out.reserve(list.childCount());
    for (const XmlElement& e : list.children())
        out.push_back(e.toBool());
    return out;
}

std::vector<std::string> readStrings(const XmlElement& list)
{
    return readRecords<std::string>(list, [](const XmlElement& e) { return e.toString(); });
}
