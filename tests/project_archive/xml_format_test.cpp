// The members are cereal XML archives: what the writer produces is what
// cereal's own output archive produces, cereal's input archive reads it, and
// the reader's typed keys follow the conventions of the format.
#include <gtest/gtest.h>

#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <QBuffer>

#include <cfloat>
#include <sstream>

#include "project/archive/document_xml.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"
#include "project_test_support.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// Plain types that go through cereal's own archives, each with the element names the writer uses,
// so that the two outputs can be compared byte for byte.
struct CerealPoint {
    double x = 0.0, z = 0.0;
    template <class Archive>
    void serialize(Archive& ar)
    {
        ar(cereal::make_nvp("x", x), cereal::make_nvp("z", z));
    }
};

// A record with no fields, for comparing how an empty nested element is written.
struct CerealEmpty {
    template <class Archive>
    void serialize(Archive&)
    {
    }
};

// Holds only the shot keys checked below, under the names the document member gives them.
struct CerealShot {
    std::uint32_t indexStesa = 0, traceSetID = 0;
    CerealPoint shotPos2d;
    std::vector<double> ttMisurati, ttCalcolati;
    template <class Archive>
    void serialize(Archive& ar)
    {
        ar(cereal::make_nvp("indexStesa", indexStesa), cereal::make_nvp("shotPos2d", shotPos2d),
           cereal::make_nvp("ttMisurati", ttMisurati), cereal::make_nvp("ttCalcolati", ttCalcolati),
           cereal::make_nvp("traceSetID", traceSetID));
    }
};

// Leading and trailing spaces, non-ASCII letters, the XML special characters and a tab: every one
// must survive escaping and reading back unchanged.
const std::string kTitle = " Tít <&> 'q' \"d\"\t";

std::string writtenByCereal()
{
    std::ostringstream out;
    {
        // Options(17, true, false) gives 17 significant digits, which are enough for any double to
        // read back exactly, and indented output without type attributes.
        cereal::XMLOutputArchive ar(out, cereal::XMLOutputArchive::Options(17, true, false));
        // 1e21 is written in exponent form, and 5e-320 is a subnormal value; together with 1/3 and
        // DBL_MAX below, they test the formatting at its edges.
        std::vector<CerealPoint> points = {{0.1, -2.5}, {1e21, 5e-320}};
        std::vector<double> empty;
        std::vector<std::vector<double>> lists = {{1.0 / 3.0, DBL_MAX}, {}};
        std::vector<std::string> names = {"a.dat", ""};
        std::vector<bool> flags = {true, false};
        std::string title = kTitle;
        // This is the largest uint32 value, which matches writeIndex("index", -1) in writtenByUs:
        // an index of -1 is written as 4294967295.
        std::uint32_t index = 4294967295u;
        std::int32_t count = -7;
        bool flag = true;
        CerealEmpty record;
        // The keys are given in the same order as in writtenByUs, because the two outputs are
        // compared byte for byte.
        ar(cereal::make_nvp("points", points), cereal::make_nvp("empty", empty), cereal::make_nvp("title", title),
           cereal::make_nvp("index", index), cereal::make_nvp("flag", flag), cereal::make_nvp("lists", lists),
           cereal::make_nvp("count", count), cereal::make_nvp("record", record), cereal::make_nvp("names", names),
           cereal::make_nvp("flags", flags));
    }
    return out.str();
}

std::string writtenByUs()
{
    std::string text;
    // The writer passes its output to this sink in pieces, and each piece is appended to text.
    XmlWriter out([&](const char* data, std::size_t size) { text.append(data, size); });
    out.beginList("points");
    for (const Pos2d& p : std::vector<Pos2d>{{0.1, -2.5}, {1e21, 5e-320}}) {
        out.beginRecord();
        out.write("x", p.x);
        out.write("z", p.z);
        out.end();
    }
    out.end();
    out.writeList("empty", std::vector<double>{});
    out.write("title", kTitle);
    out.writeIndex("index", -1);
    out.write("flag", true);
    out.beginList("lists");
    // A null name writes list items without a name of their own, in the way cereal writes the
    // inner vectors of `lists`.
    out.writeList(nullptr, std::vector<double>{1.0 / 3.0, DBL_MAX});
    out.writeList(nullptr, std::vector<double>{});
    out.end();
    out.write("count", std::int32_t(-7));
    out.beginRecord("record");
    out.end();
    out.writeList("names", std::vector<std::string>{"a.dat", ""});
    out.writeList("flags", std::vector<bool>{true, false});
    // finish() closes the root element, so it must come before the text is returned.
    out.finish();
    return text;
}

// Reads the text through a QBuffer as a QIODevice; the default XmlLimits are used unless a test
// passes tighter ones.
std::unique_ptr<XmlTree> parse(const std::string& text, const XmlLimits& limits = {})
{
    QByteArray bytes = QByteArray::fromStdString(text);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return XmlTree::parse(buffer, limits);
}

// Wraps the keys in the declaration and the <cereal> root element that the reader requires.
std::string member(const std::string& keys)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>" + keys + "</cereal>";
}

}  // namespace

TEST(ProjectXml, WriterMatchesCerealByteForByte) { EXPECT_EQ(writtenByUs(), writtenByCereal()); }

// The elements of a member are counted as its blocks arrive, wherever the
// blocks split it: between '<' and a name, on a '<' followed by '<' or '/'.
TEST(ProjectXml, ElementsAreCountedWhereverTheBlocksSplitTheText)
{
    // The text holds an escaped '<' inside text, a stray '<' in front of <b/>, closing tags and a
    // comment; none of these may be counted as an element.
    const std::string text = "<?xml version=\"1.0\"?>\n<cereal>\n\t<a>1 &lt; 2</a>\n\t<<b/>\n\t<c>\n\t\t<d/>\n"
                             "\t</c>\n<!-- x -->\n</cereal>\n";
    const std::size_t elements = 5;  // cereal, a, b, c, d
    // Every split point from 0 to the end is tried, so each '<' falls at the edge of a block once.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        // The limit is set one below the count and then equal to it, so the test passes only if
        // exactly five elements are counted.
        for (const std::size_t limit : {elements - 1, elements}) {
            XmlLimits limits;
            limits.maxElements = limit;
            XmlElementCounter counter(limits);
            const auto count = [&] {
                counter.add(text.data(), split);
                // An empty block between the two halves must leave the count unchanged.
                counter.add(text.data() + split, 0);
                counter.add(text.data() + split, text.size() - split);
            };
            if (limit < elements)
                EXPECT_THROW(count(), ProjectFormatError) << "split at " << split;
            else
                EXPECT_NO_THROW(count()) << "split at " << split;
        }
    }
}

TEST(ProjectXml, ReaderReadsWhatItWrites)
{
    const auto tree = parse(writtenByUs());
    const XmlElement root = tree->root();
    EXPECT_EQ(root.at("title").toString(), kTitle);
    // The same text, 4294967295, reads as -1 when taken as an index and as the full value when
    // taken as an unsigned number.
    EXPECT_EQ(root.at("index").toIndex(), -1);
    EXPECT_EQ(root.at("index").toUnsigned(), 4294967295u);
    const std::vector<XmlElement> points = root.at("points").children();
    ASSERT_EQ(points.size(), 2u);
    // sameBits compares the bit patterns, so the subnormal value and DBL_MAX must come back
    // exactly.
    EXPECT_TRUE(sameBits(points[0].at("x").toDouble(), 0.1));
    EXPECT_TRUE(sameBits(points[1].at("z").toDouble(), 5e-320));
    EXPECT_TRUE(sameBits(readDoubles(root.at("lists").children()[0])[1], DBL_MAX));
    EXPECT_EQ(readDoubles(root.at("lists").children()[1]).size(), 0u);
    EXPECT_EQ(readStrings(root.at("names")), (std::vector<std::string>{"a.dat", ""}));
    EXPECT_EQ(readBools(root.at("flags")), (std::vector<bool>{true, false}));
    EXPECT_EQ(root.at("count").toInt(), -7);
}

TEST(ProjectXml, CerealReadsTheDocumentMember)
{
    const TomoDocument doc = smallSurvey(scratchFolder("cereal_reads"));
    std::string text;
    XmlWriter out([&](const char* data, std::size_t size) { text.append(data, size); });
    saveDocument(out, doc);
    out.finish();
    std::istringstream in(text);
    // cereal's own input archive reads what saveDocument wrote into the plain structs above, which
    // shows that the member keeps cereal's layout.
    cereal::XMLInputArchive ar(in);
    std::vector<CerealShot> shots;
    std::string title;
    double uncertainty = 0.0;
    ar(cereal::make_nvp("ttArray", shots), cereal::make_nvp("title", title),
       cereal::make_nvp("uncertainty", uncertainty));
    ASSERT_EQ(shots.size(), doc.ttArray.size());
    EXPECT_EQ(shots[1].shotPos2d.x, doc.ttArray[1].shotPos2d.x);
    EXPECT_EQ(shots[1].ttMisurati, doc.ttArray[1].ttMisurati);
    // The second shot is expected to carry trace set 1.
    EXPECT_EQ(shots[1].traceSetID, 1u);
    EXPECT_EQ(title, doc.title);
    EXPECT_EQ(uncertainty, doc.uncertainty);
}

TEST(ProjectXml, TypedKeysAndTheirRefusals)
{
    // The keys test the edges of each reading: spaces around a number, a leading '+', -1 read as
    // unsigned, values one past the 32-bit limits, a comma as the decimal mark, an empty value,
    // infinity, a double that overflows, and a nested path.
    const auto tree = parse(member("<a> 1.5 </a><b>+2</b><u>-1</u><big>4294967296</big><neg>-2147483649</neg>"
                                   "<comma>1,5</comma><word>abc</word><t>true</t><yes>yes</yes><e></e>"
                                   "<inf>-inf</inf><huge>1e400</huge><r><s><k>x</k></s></r>"));
    const XmlElement root = tree->root();
    EXPECT_EQ(root.at("a").toDouble(), 1.5);
    EXPECT_EQ(root.at("b").toInt(), 2);
    // The text "-1", read as an unsigned number, gives 4294967295, in the same way as the index
    // written as -1.
    EXPECT_EQ(root.at("u").toUnsigned(), 4294967295u);
    EXPECT_TRUE(std::isinf(root.at("inf").toDouble()));
    EXPECT_TRUE(root.at("t").toBool());
    // Each read must throw ProjectFormatError, and its message must equal the text given, which
    // names the key by its full path joined with '/'.
    const struct {
        std::function<void()> read;
        const char* message;
    } refusals[] = {
        {[&] { root.at("big").toUnsigned(); }, "key 'big': '4294967296' is not an unsigned 32-bit number"},
        {[&] { root.at("neg").toUnsigned(); }, "key 'neg': '-2147483649' is not an unsigned 32-bit number"},
        {[&] { root.at("comma").toDouble(); }, "key 'comma': '1,5' is not a number"},
        {[&] { root.at("word").toInt(); }, "key 'word': 'abc' is not a whole number"},
        {[&] { root.at("yes").toBool(); }, "key 'yes': 'yes' is neither true nor false"},
        {[&] { root.at("e").toDouble(); }, "key 'e': '' is not a number"},
        {[&] { root.at("huge").toDouble(); }, "key 'huge': '1e400' is out of range"},
        {[&] { root.at("r").at("s").at("k").toDouble(); }, "key 'r/s/k': 'x' is not a number"},
        {[&] { root.at("r").at("s").at("missing"); }, "key 'r/s/missing' is missing"},
    };
    for (const auto& refusal : refusals) {
        try {
            refusal.read();
            ADD_FAILURE() << "accepted: " << refusal.message;
        } catch (const ProjectFormatError& error) {
            EXPECT_STREQ(error.what(), refusal.message);
        }
    }
}

TEST(ProjectXml, TextAsWritten)
{
    // A byte order mark, a comment before the root, an entity, CDATA, decimal and hex character
    // references, a comment inside the text, xml:space, single-quoted attributes and CRLF line
    // endings, all in one member.
    const auto tree = parse("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- made by hand -->\n"
                            "<cereal>\n\t<t>a&amp;b<![CDATA[<x>]]>&#233;&#x20AC;<!-- c -->z</t>\n"
                            "\t<blank xml:space=\"preserve\">  </blank>\n\t<list size='dynamic'>\n\t\t<value0>1</value0>\n"
                            "\t\t<value1/>\n\t</list>\n\t<lines>a\r\nb</lines>\n</cereal>\n");
    const XmlElement root = tree->root();
    // &#233; and &#x20AC; come out as their UTF-8 bytes; the comment inside the text is dropped,
    // and the text on each side of it is joined.
    EXPECT_EQ(root.at("t").toString(), "a&b<x>\xC3\xA9\xE2\x82\xACz");
    EXPECT_EQ(root.at("blank").toString(), "  ");
    EXPECT_EQ(root.at("list").childCount(), 2u);
    // An element that holds only child elements reads as empty text; the whitespace between its
    // children is not kept.
    EXPECT_EQ(root.at("list").text(), "");
    EXPECT_EQ(root.at("list").children()[1].text(), "");
    // The CRLF inside the text is expected back as it was written.
    EXPECT_EQ(root.at("lines").toString(), "a\r\nb");
}

TEST(ProjectXml, MalformedMembersAreRefused)
{
    // Each text must be refused with ProjectFormatError, and its message must contain the fragment
    // given here.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "no <cereal> root element"},
        {"<?xml version=\"1.0\"?>", "no <cereal> root element"},
        {member("<a><b></a>"), "not well-formed XML (line 2): </a> closes <b>"},
        {"<cereal><a>", "<a> is not closed"},
        {member("<a x=1/>"), "an attribute value is not quoted"},
        {member("<a/>") + "<b/>", "content after the root element"},
        {member("<a>&#0;</a>"), "&#0; is no character"},
        {"<other/>", "the root element is <other>, not <cereal>"},
        {member("<a>&undefined;</a>"), "the entity &undefined; is not defined"},
        {"<!DOCTYPE cereal [<!ENTITY e \"x\">]><cereal><a>&e;</a></cereal>", "document type declaration"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ProjectFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // With at most 3 elements, <cereal> with a and b fits, while adding c makes 4 and must be
    // refused.
    XmlLimits tight;
    tight.maxElements = 3;
    EXPECT_THROW(parse(member("<a/><b/><c/>"), tight), ProjectFormatError);
    EXPECT_NO_THROW(parse(member("<a/><b/>"), tight));
}
