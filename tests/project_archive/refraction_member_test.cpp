// "refraction.xml": the refraction interpretation survives writer and
// reader bit for bit, older members take their defaults, and data that do
// not fit the survey are refused with the key that is wrong.
#include <gtest/gtest.h>

#include "project/archive/refraction_xml.h"
#include "project_test_support.h"
#include "refraction_checks.h"
#include "refraction/model/refractiondata.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// An interpretation with a value of its own in every field: odd bits, a
// disabled shot, refractor-2 results, one pair index unset.
RefractionData interpretation(TomoDocument& doc)
{
    RefractionData data(&doc);
    // The loops below index phnt_A, phnt_R, cData and ttLayer at 0 and 1 and read the point count
    // from the first branch's positions, so this sizing must come first.
    data.initFromDocument();
    for (std::size_t k = 0; k < 2; ++k)
        for (PhantomBranch* branch : {&data.phnt_A[k], &data.phnt_R[k]}) {
            for (std::size_t i = 0; i < branch->time.size(); ++i)
                branch->time[i] = 0.1 / 3.0 * double(i + k + 1);
            branch->a = 1.0 / 2900.0;
            // A tiny negative magnitude and a TAB written with more digits than a double holds
            // must both come back unchanged.
            branch->b = -1e-300;
            branch->TAB = 0.0123456789012345678;
        }
    // Every per-point list below takes this length, that of the first direct branch's positions.
    const std::size_t points = data.phnt_A[0].pos.size();
    for (std::size_t k = 0; k < 2; ++k) {
        RefractorLayer& layer = data.refractData.cData[k];
        layer.z.assign(points, 2.5 + double(k) / 7.0);
        layer.tG.assign(points, 0.01 / 3.0);
        layer.tV.assign(points, -0.02 / 3.0);
        layer.tGs.assign(9, std::vector<double>(points, 1.0 / 9.0));
        layer.tVs.assign(9, std::vector<double>(points, 2.0 / 9.0));
    }
    data.refractData.v1 = 333.33333333333331;
    data.refractData.v2.assign(points, 1234.5678901234567);
    data.refractData.v3.assign(points, 3210.0 / 7.0);
    // Shot 0 gets four layer numbers and four shifts; DataThatDoNotFitTheSurveyAreRefused edits
    // the <value3>3</value3> that this list produces.
    data.ttLayer[0].layer = {1, 2, 2, 3};
    data.ttLayer[0].trasla = {0.0, 1e-4 / 3.0, -2e-4, 0.0};
    // Only shot 1 is disabled, so its enabled element is the one written as false;
    // OlderMembersTakeTheirDefaults deletes that element.
    data.ttLayer[1].enabled = false;
    data.indexA = 0;
    data.indexR = 1;
    data.indexA_3 = 0;
    // -1 leaves this pair index unset; WriterThenReaderKeepsEveryValue expects it written as
    // 4294967295.
    data.indexR_3 = -1;
    return data;
}

// Result of one load: the reader's status and error text, the interpretation the unit handed over,
// and whether the content reports refraction data. status starts at -1, so a Loaded that never ran
// a load matches neither 0 nor 1.
struct Loaded {
    int status = -1;
    std::string reason;
    std::unique_ptr<RefractionData> data;
    bool hasRefraction = false;
};

Loaded loadWithRefraction(const std::string& archive, const std::string& work)
{
    ProjectContent content;
    RefractionMemberUnit unit(&content.document);
    projectReader reader;
    Loaded loaded;
    // The unit goes in the second slot of the list, with the first left null, as in the writer's
    // call in SetUp.
    loaded.status = reader.load(archive, work, content, {nullptr, &unit});
    loaded.reason = reader.errorText;
    // takeRead hands over what the unit read; after a refused load the tests expect it to be null.
    loaded.data = unit.takeRead();
    loaded.hasRefraction = content.hasRefraction;
    return loaded;
}

class RefractionMember : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a folder named after itself, so its archives and work folder stay apart
        // from those of the other tests.
        folder = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder + "work");
        doc = smallSurvey(folder);
        data = std::make_unique<RefractionData>(interpretation(doc));
        archive = folder + "refraction.morvl";
        RefractionMemberUnit unit(data.get());
        ProjectWriter writer;
        // A failed save stops the test here, with the writer's errorText shown.
        ASSERT_EQ(writer.save(archive, doc, {nullptr, &unit}), 0) << writer.errorText;
        entries = readTestArchive(archive);
        // member keeps the refraction.xml text as written; edited() and the format checks search
        // in it.
        member = entryContent(entries, "refraction.xml");
        ASSERT_FALSE(member.empty());
    }

    // The project again with the member's text edited.
    std::string edited(const std::string& from, const std::string& to)
    {
        std::string text = member;
        // Only the first occurrence is replaced. A missing text is reported, and the archive is
        // still written with the member unchanged.
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        const std::string path = folder + "edited.morvl";
        // Only refraction.xml is swapped; every other entry stays as saved.
        EXPECT_TRUE(writeWithEntry(path, entries, "refraction.xml", text));
        return path;
    }

    std::string folder;
    TomoDocument doc;
    std::unique_ptr<RefractionData> data;
    std::string archive;
    std::vector<TestEntry> entries;
    std::string member;
};

}  // namespace

TEST_F(RefractionMember, WriterThenReaderKeepsEveryValue)
{
    const Loaded loaded = loadWithRefraction(archive, folder + "work/");
    ASSERT_EQ(loaded.status, 0) << loaded.reason;
    ASSERT_TRUE(loaded.hasRefraction);
    ASSERT_NE(loaded.data, nullptr);
    expectSameRefraction(*data, *loaded.data);

    // The unset pair index is stored as the unsigned pattern of -1, ttLayer
    // beside refractData, and the member is well-formed XML.
    EXPECT_NE(member.find("<indexR_3>4294967295</indexR_3>"), std::string::npos);
    // The text must close refractData before it opens the ttLayer list.
    EXPECT_LT(member.find("</refractData>"), member.find("<ttLayer size=\"dynamic\">"));
    writeFile(folder + "refraction.xml", member);
    std::string output;
    // xmllint --noout prints nothing and exits 0 on well-formed input; on failure its messages are
    // shown.
    EXPECT_EQ(run("xmllint --noout '" + folder + "refraction.xml'", &output), 0) << output;
}

TEST_F(RefractionMember, OlderMembersTakeTheirDefaults)
{
    // No layer-3 direct shot, a shot without its enabled flag.
    std::string path = edited("\t<indexA_3>0</indexA_3>\n", "");
    Loaded loaded = loadWithRefraction(path, folder + "work/");
    ASSERT_EQ(loaded.status, 0) << loaded.reason;
    EXPECT_EQ(loaded.data->indexA_3, -1);
    EXPECT_EQ(loaded.data->indexA, 0);

    // edited() starts from the unedited member each time, so this archive lacks only shot 1's
    // enabled flag, which must come back true.
    path = edited("<enabled>false</enabled>", "");
    loaded = loadWithRefraction(path, folder + "work/");
    ASSERT_EQ(loaded.status, 0) << loaded.reason;
    EXPECT_TRUE(loaded.data->ttLayer[1].enabled);
}

TEST_F(RefractionMember, DataThatDoNotFitTheSurveyAreRefused)
{
    // Each case replaces from with to and names the key the refusal must quote. shotID 1 becomes
    // 5, and layer 3 becomes 7 or is dropped from the list.
    const struct {
        const char* from;
        const char* to;
        const char* key;
    } cases[] = {
        {"<indexR>1</indexR>", "<indexR>2</indexR>", "indexR"},
        {"<indexA>0</indexA>", "<indexA>-7</indexA>", "indexA"},
        {"<shotID>1</shotID>", "<shotID>5</shotID>", "ttLayer/value1/shotID"},
        {"<value3>3</value3>", "<value3>7</value3>", "ttLayer/value0/layer/value3"},
        {"<value3>3</value3>", "", "ttLayer/value0/layer"},
        {"<v1>", "<v9>", "v1"},
        {"<ttLayer size=\"dynamic\">", "<ttLayerGone size=\"dynamic\">", "ttLayer"},
    };
    for (const auto& c : cases) {
        std::string to = c.to;
        std::string from = c.from;
        // For v1 the whole element, from <v1> through </v1>, is removed; end + 5 takes in the five
        // characters of the closing tag.
        if (from == "<v1>") {  // the closing tag goes too
            const std::size_t end = member.find("</v1>");
            const std::size_t begin = member.find("<v1>");
            from = member.substr(begin, end + 5 - begin);
            to = "";
        }
        if (from == "<ttLayer size=\"dynamic\">") {
            const std::size_t begin = member.find(from);
            const std::size_t end = member.find("</ttLayer>");
            // Likewise for ttLayer: end + 10 spans the ten characters of </ttLayer>, so the whole
            // list goes, not only its tag.
            from = member.substr(begin, end + 10 - begin);
            to = "";
        }
        const Loaded loaded = loadWithRefraction(edited(from, to), folder + "work/");
        // Status 1 is a refusal. The reason must name both the member and the key, and the unit
        // must hand over nothing.
        EXPECT_EQ(loaded.status, 1) << c.key;
        EXPECT_NE(loaded.reason.find("refraction.xml"), std::string::npos) << loaded.reason;
        EXPECT_NE(loaded.reason.find(c.key), std::string::npos) << c.key << ": " << loaded.reason;
        EXPECT_EQ(loaded.data, nullptr);
    }
}
