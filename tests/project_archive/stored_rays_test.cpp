// The rays of a project's model travel with the project ("traced_rays.bin"):
// opening it then gives the rays, ray hits, coverage and computed values a
// new trace would give, without tracing. A member that is damaged, hostile
// or of another model is passed over with a log line, and the rays are
// traced again; a project without it opens as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "document/logger.h"
#include "platform/hash_mix.h"
#include "inversion/synthetic_survey.h"
#include "project/archive/project_members.h"
#include "common/thread_refusals.h"
#include "platform/thread_start.h"
#include "project/archive/rays_member.h"
#include "project_test_support.h"
#include "test_archives.h"
#include "tomography/inversion_run.h"
#include "tomography/stored_rays.h"

using namespace projecttest;

namespace {

// The grid of the same layout with another model, built anew (as a load
// builds it, and Restore previous model).
void setModel(TomoDocument& doc, const std::vector<double>& slowness)
{
    const TomoGrid& g = *doc.grid;
    doc.grid.reset(new TomoGrid(g.righe, g.col, g.nV, g.aLato, slowness, *doc.topography));
}

// The synthetic line (7 shots, 24 receivers) with an inverted model, its
// rays traced.
TomoDocument invertedLine()
{
    TomoDocument doc = synthetic::pickedSurvey();
    std::vector<double> slowness = doc.grid->slownessVector();
    for (std::size_t i = 0; i < slowness.size(); ++i)
        slowness[i] *= 1.0 + 0.2 * std::sin(0.7 * double(i));
    setModel(doc, slowness);
    doc.has_tomographic_info = true;
    doc.resizeInfoDensity();
    doc.title = "rays";
    doc.traceRaysThreaded();
    return doc;
}

// What a trace gives, and what a load must give in its place.
void expectSameTracing(const TomoDocument& a, const TomoDocument& b)
{
    EXPECT_TRUE(a.rays == b.rays) << "rays";
    EXPECT_TRUE(a.rayHits == b.rayHits) << "ray hits";
    EXPECT_TRUE(sameList(a.coverage, b.coverage, "coverage"));
    EXPECT_TRUE(sameList(a.attenuationCoverage, b.attenuationCoverage, "attenuation coverage"));
    ASSERT_EQ(a.ttArray.size(), b.ttArray.size());
    for (std::size_t s = 0; s < a.ttArray.size(); ++s)
        EXPECT_TRUE(sameList(a.ttArray[s].ttCalcolati, b.ttArray[s].ttCalcolati, "computed times"));
    ASSERT_EQ(a.att_array.size(), b.att_array.size());
    for (std::size_t s = 0; s < a.att_array.size(); ++s)
        EXPECT_TRUE(sameList(a.att_array[s].computed_attenuation, b.att_array[s].computed_attenuation,
                             "computed attenuation"));
    EXPECT_EQ(a.raysModelPrint, b.raysModelPrint);
}

// Loads with a logger of its own; the log's text comes back.
struct LoadedProject {
    explicit LoadedProject(const std::string& folder) : logFile(folder + "log.txt"), logger(logFile), content(&logger)
    {
    }
    int load(const std::string& archive, const std::string& work)
    {
        status = projecttest::load(archive, work, content);
        logger.stream.flush();
        return status;
    }
    std::string log() const { return readFile(logFile); }
    // What Load Project does after the reader when the rays did not come with it.
    void traceWhenNeeded()
    {
        if (!content.raysFromArchive)
            content.document.traceRaysThreaded();
    }
    std::string logFile;
    Logger logger;
    ProjectContent content;
    int status = -1;
};

// The member of `rays` with the links the search's rule finds on `grid`;
// a step that follows no link gets the node's first.
std::string memberOf(std::uint64_t model, const TomoGrid& grid, const std::vector<std::vector<int>>& rays)
{
    std::vector<std::vector<std::uint16_t>> links;
    for (const std::vector<int>& ray : rays) {
        std::vector<std::vector<std::uint16_t>> one;
        if (!searchedLinks(grid, {ray}, one))
            one.assign(1, std::vector<std::uint16_t>(ray.empty() ? 0 : ray.size() - 1, 0));
        links.push_back(one[0]);
    }
    return encodeStoredRays(model, rays, links);
}

constexpr const char* kNotUsed = "The rays stored in traced_rays.bin are not used";

class RaysMember : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder + "work");
        doc = invertedLine();
        ASSERT_FALSE(doc.rays.empty());
        ASSERT_EQ(save(doc, folder + "line.morvl"), 0);
        entries = readTestArchive(folder + "line.morvl");
        member = entryContent(entries, ProjectMember::Rays);
        ASSERT_FALSE(member.empty()) << "the project keeps no rays";
        // The oracle: the same project without the member, its rays traced.
        std::vector<TestEntry> without = entries;
        removeEntry(without, ProjectMember::Rays);
        ASSERT_TRUE(writeTestArchive(folder + "without.morvl", without));
        traced = std::make_unique<LoadedProject>(folder + "traced_");
        ASSERT_EQ(traced->load(folder + "without.morvl", folder + "work/"), 0);
        ASSERT_FALSE(traced->content.raysFromArchive);
        traced->traceWhenNeeded();
    }

    // The project with the member's content replaced, loaded as Load Project does.
    std::unique_ptr<LoadedProject> loadWithMember(const std::string& content, const std::string& name)
    {
        const std::string path = folder + name + ".morvl";
        EXPECT_TRUE(writeWithEntry(path, entries, ProjectMember::Rays, content));
        auto loaded = std::make_unique<LoadedProject>(folder + name + "_");
        EXPECT_EQ(loaded->load(path, folder + "work/"), 0) << name;
        return loaded;
    }

    std::string folder;
    TomoDocument doc;
    std::vector<TestEntry> entries;
    std::string member;
    std::unique_ptr<LoadedProject> traced;
};

TEST_F(RaysMember, AProjectOpensWithTheRaysATraceGivesWithoutTracing)
{
    LoadedProject loaded(folder);
    ASSERT_EQ(loaded.load(folder + "line.morvl", folder + "work/"), 0);
    EXPECT_TRUE(loaded.content.raysFromArchive);
    EXPECT_EQ(loaded.log().find(kNotUsed), std::string::npos) << loaded.log();
    expectSameTracing(loaded.content.document, traced->content.document);
    // And the rays the document held when it was saved.
    EXPECT_TRUE(loaded.content.document.rays == doc.rays);
}

// The shots' rays taken back, and their links looked for, on the threads
// the system gives: what all the threads asked for give.
TEST_F(RaysMember, RaysAreTakenBackAndTheirLinksFoundOnTheThreadsThereAre)
{
    std::vector<std::vector<int>> manyRays;
    for (int copy = 0; copy < 4; ++copy)
        manyRays.insert(manyRays.end(), doc.rays.begin(), doc.rays.end());
    std::vector<std::vector<std::uint16_t>> allLinks, links;
    ASSERT_TRUE(searchedLinks(*doc.grid, manyRays, allLinks));
    ASSERT_TRUE(searchedLinks(*doc.grid, doc.rays, links));
    for (const ThreadRefusalCase& c : kThreadRefusals) {
        SCOPED_TRACE(c.name);
        {
            RefusedThreads refusal(c.first, c.count);
            std::vector<std::vector<std::uint16_t>> found;
            ASSERT_TRUE(searchedLinks(*doc.grid, manyRays, found));
            EXPECT_GT(refusal.refused(), 0u) << "links";
            EXPECT_TRUE(found == allLinks);
        }
        LoadedProject loaded(folder + "refused_");
        ASSERT_EQ(loaded.load(folder + "without.morvl", folder + "work/"), 0);
        TomoDocument& taken = loaded.content.document;
        RefusedThreads refusal(c.first, c.count);
        std::string reason;
        ASSERT_TRUE(takeTracedRays(taken, doc.rays, links, reason)) << reason;
        EXPECT_GT(refusal.refused(), 0u) << "rays";
        expectSameTracing(taken, traced->content.document);
    }
}

TEST_F(RaysMember, AProjectWithoutTheMemberOpensAsBefore)
{
    EXPECT_EQ(traced->log().find(kNotUsed), std::string::npos) << "a missing member is no fault";
    LoadedProject loaded(folder);
    ASSERT_EQ(loaded.load(folder + "without.morvl", folder + "work/"), 0);
    EXPECT_FALSE(loaded.content.raysFromArchive);
    EXPECT_TRUE(loaded.content.document.rays.empty()) << "the reader traces nothing itself";
}

// A program that does not know a member passes it over: the member of the
// rays is such a member for the programs before it.
TEST_F(RaysMember, AMemberTheReaderDoesNotKnowIsPassedOver)
{
    std::vector<TestEntry> changed = entries;
    changed.push_back({"later_member.bin", std::string("\x00\xff junk", 7)});
    ASSERT_TRUE(writeTestArchive(folder + "later.morvl", changed));
    LoadedProject loaded(folder);
    ASSERT_EQ(loaded.load(folder + "later.morvl", folder + "work/"), 0);
    EXPECT_TRUE(loaded.content.raysFromArchive);
    EXPECT_TRUE(loaded.content.missingMembers.empty());
}

// Each fault is passed over with a log line saying why; the rays are then
// traced, and the document is what a load without the member gives.
TEST_F(RaysMember, ADamagedHostileOrForeignMemberFallsBackToTracing)
{
    const std::uint64_t model = tracedModelPrint(*doc.grid);
    const std::size_t nodes = doc.grid->nodes.size();
    std::vector<std::vector<int>> oneFewer = doc.rays;
    oneFewer.pop_back();
    std::vector<std::vector<int>> outside = doc.rays;
    outside[30].back() = int(nodes) + 5;
    std::vector<std::vector<int>> notJoined = doc.rays;
    std::reverse(notJoined[30].begin(), notJoined[30].end());
    std::vector<std::vector<int>> noLink = doc.rays;
    noLink[30].insert(noLink[30].begin() + 1, noLink[30].back());
    std::vector<std::vector<int>> swapped = doc.rays;
    std::swap(swapped[30], swapped[31]);
    std::string flipped = member;
    flipped[member.size() / 2] = char(flipped[member.size() / 2] ^ 0x10);
    std::string otherVersion = member;
    otherVersion[8] = 3;
    // The format before, which did not name the links.
    std::string formatOne = member;
    formatOne[8] = 1;
    std::string hugeCount = member;
    for (int i = 0; i < 8; ++i)
        hugeCount[20 + std::size_t(i)] = char(0xff);
    std::vector<std::vector<std::uint16_t>> links;
    ASSERT_TRUE(searchedLinks(*doc.grid, doc.rays, links));
    ASSERT_GT(links[30].size(), 2u);
    // A step that names a link past the node's, or one to another node.
    std::vector<std::vector<std::uint16_t>> beyond = links, elsewhere = links;
    beyond[30][1] = 60000;
    elsewhere[30].back() = std::uint16_t(links[30].back() == 0 ? 1 : 0);
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"truncated", member.substr(0, member.size() / 2), "declares"},
        {"cut_to_header", member.substr(0, 20), "not a member of rays"},
        {"empty", "", "not a member of rays"},
        {"damaged_byte", flipped, "damaged"},
        {"other_version", otherVersion, "format 3"},
        {"format_1", formatOne, "format 1"},
        {"huge_ray_count", hugeCount, "rays for the survey's"},
        {"one_ray_fewer", memberOf(model, *doc.grid, oneFewer), "rays for the survey's"},
        {"node_outside_grid", memberOf(model, *doc.grid, outside), "does not join"},
        {"reversed_ray", memberOf(model, *doc.grid, notJoined), "does not join"},
        {"step_without_link", memberOf(model, *doc.grid, noLink), "no link leads"},
        {"rays_of_other_receivers", memberOf(model, *doc.grid, swapped), "does not join"},
        {"other_model", memberOf(model + 1, *doc.grid, doc.rays), "another model"},
        {"link_beyond_the_nodes", encodeStoredRays(model, doc.rays, beyond), "as the ray names it"},
        {"link_to_another_node", encodeStoredRays(model, doc.rays, elsewhere), "as the ray names it"},
        {"xml_in_its_place", "<?xml version=\"1.0\"?><cereal/>", "not a member of rays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<LoadedProject> loaded = loadWithMember(c.content, c.name);
        EXPECT_FALSE(loaded->content.raysFromArchive);
        const std::string log = loaded->log();
        EXPECT_NE(log.find(kNotUsed), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        // The reader left the rays and computed values as the XML gave them.
        EXPECT_TRUE(loaded->content.document.rays.empty());
        for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
            EXPECT_TRUE(sameList(loaded->content.document.ttArray[s].ttCalcolati, doc.ttArray[s].ttCalcolati,
                                 "computed times as stored"));
        loaded->traceWhenNeeded();
        expectSameTracing(loaded->content.document, traced->content.document);
    }
}

// The member fits its own project only: a grid changed in "grid.xml" (a
// cell's slowness) no longer matches the rays' model.
TEST_F(RaysMember, RaysOfAnotherModelThanTheProjectsAreTracedAgain)
{
    TomoDocument other = doc;
    std::vector<double> slowness = other.grid->slownessVector();
    slowness[5] *= 1.5;
    setModel(other, slowness);
    ASSERT_EQ(save(other, folder + "other.morvl"), 0);
    std::vector<TestEntry> mixed = readTestArchive(folder + "other.morvl");
    removeEntry(mixed, ProjectMember::Rays);
    mixed.push_back({ProjectMember::Rays, member});
    ASSERT_TRUE(writeTestArchive(folder + "mixed.morvl", mixed));
    LoadedProject loaded(folder);
    ASSERT_EQ(loaded.load(folder + "mixed.morvl", folder + "work/"), 0);
    EXPECT_FALSE(loaded.content.raysFromArchive);
    EXPECT_NE(loaded.log().find("another model"), std::string::npos) << loaded.log();
}

// A layered model: the cells of a row share their slowness, so the two
// links along the edge between two of them take the same time, and the
// search's rule for equal ways decides which one a ray uses.
TEST(StoredRaysTies, EqualWaysAreTakenBackAsTheSearchChoseThem)
{
    const std::string folder = scratchFolder("rays_ties");
    fs::create_directories(folder + "work");
    TomoDocument doc = synthetic::pickedSurvey();
    doc.has_tomographic_info = true;
    doc.resizeInfoDensity();
    doc.traceRaysThreaded();
    ASSERT_EQ(save(doc, folder + "layered.morvl"), 0);
    std::vector<TestEntry> entries = readTestArchive(folder + "layered.morvl");
    ASSERT_FALSE(entryContent(entries, ProjectMember::Rays).empty());
    removeEntry(entries, ProjectMember::Rays);
    ASSERT_TRUE(writeTestArchive(folder + "without.morvl", entries));

    LoadedProject stored(folder + "stored_"), traced(folder + "traced_");
    ASSERT_EQ(stored.load(folder + "layered.morvl", folder + "work/"), 0);
    ASSERT_EQ(traced.load(folder + "without.morvl", folder + "work/"), 0);
    EXPECT_TRUE(stored.content.raysFromArchive);
    traced.traceWhenNeeded();
    expectSameTracing(stored.content.document, traced.content.document);
}

TEST(StoredRaysWriting, OnlyRaysOfTheModelKeptAreStored)
{
    const std::string folder = scratchFolder("rays_written");
    TomoDocument doc = invertedLine();
    const auto stored = [&](const TomoDocument& d, const std::string& name) {
        EXPECT_EQ(save(d, folder + name), 0);
        return !entryContent(readTestArchive(folder + name), ProjectMember::Rays).empty();
    };
    EXPECT_TRUE(stored(doc, "traced.morvl"));
    // A new model whose rays are not traced yet: the rays are of the old one.
    TomoDocument changed = doc;
    std::vector<double> slowness = changed.grid->slownessVector();
    slowness[3] *= 0.5;
    setModel(changed, slowness);
    EXPECT_FALSE(stored(changed, "untraced_model.morvl"));
    changed.traceRaysThreaded();
    EXPECT_TRUE(stored(changed, "traced_model.morvl"));
    // A model as a run leaves it, its link times scaled from the model
    // before: its rays are stored with the links they took.
    TomoDocument scaled = doc;
    scaled.grid.reset(new TomoGrid(scaled.grid->withSlowness(slowness)));
    scaled.traceRaysThreaded();
    EXPECT_TRUE(stored(scaled, "scaled_links.morvl"));
    // An inversion step leaves the rays of the model it replaced.
    TomoDocument stepped = doc;
    stepped.runTomography(2, 2, false, true, 0, false, stepped.relaxationFactor);
    ASSERT_FALSE(stepped.rays.empty());
    EXPECT_FALSE(stored(stepped, "after_step.morvl"));
    // No inverted model: nothing to keep.
    TomoDocument starting = doc;
    starting.has_tomographic_info = false;
    EXPECT_FALSE(stored(starting, "starting.morvl"));
    // Rays that are not one per receiver.
    TomoDocument fewer = doc;
    fewer.rays.pop_back();
    EXPECT_FALSE(stored(fewer, "fewer.morvl"));
}

TEST(StoredRaysFormat, RoundTripIsExactAndEveryCutIsRefused)
{
    const std::vector<std::vector<int>> rays = {{}, {7}, {0, 1, 2000000000, 3}, {5, 4, 3, 2, 1, 0}};
    const std::vector<std::vector<std::uint16_t>> links = {{}, {}, {0, 65535, 3}, {1, 128, 2, 0, 9}};
    const std::string bytes = encodeStoredRays(0x0123456789abcdefull, rays, links);
    StoredRays read;
    std::string reason;
    ASSERT_TRUE(decodeStoredRays(bytes, rays.size(), 10, read, reason)) << reason;
    EXPECT_EQ(read.modelPrint, 0x0123456789abcdefull);
    EXPECT_TRUE(read.rays == rays);
    EXPECT_TRUE(read.links == links);
    // The format at byte 8: 2, whose steps name their links.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 2u);
    // Little-endian whatever the machine: the count of rays at byte 20.
    EXPECT_EQ(static_cast<unsigned char>(bytes[20]), 4u);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        StoredRays untouched;
        EXPECT_FALSE(decodeStoredRays(bytes.substr(0, cut), rays.size(), 10, untouched, reason)) << cut;
        EXPECT_TRUE(untouched.rays.empty());
    }
    EXPECT_FALSE(decodeStoredRays(bytes, rays.size(), 5, read, reason)) << "a ray longer than the grid's nodes";
    EXPECT_NE(reason.find("more nodes than the grid"), std::string::npos) << reason;
    EXPECT_FALSE(decodeStoredRays(bytes, rays.size() + 1, 10, read, reason));
}

// The values a load must give back as the session had them: rays, ray hits
// and coverage to the last digit; computed times from the loaded grid, whose
// link times may differ from the session's in the last digits.
void expectSessionsRays(const TomoDocument& loaded, const TomoDocument& session)
{
    EXPECT_TRUE(loaded.rays == session.rays) << "rays";
    EXPECT_TRUE(loaded.rayHits == session.rayHits) << "ray hits";
    EXPECT_TRUE(loaded.coverage == session.coverage) << "coverage";
    EXPECT_EQ(loaded.raysModelPrint, session.raysModelPrint);
    ASSERT_EQ(loaded.ttArray.size(), session.ttArray.size());
    for (std::size_t s = 0; s < session.ttArray.size(); ++s) {
        const std::vector<double>& a = loaded.ttArray[s].ttCalcolati;
        const std::vector<double>& b = session.ttArray[s].ttCalcolati;
        ASSERT_EQ(a.size(), b.size()) << "shot " << s;
        for (std::size_t j = 0; j < b.size(); ++j)
            EXPECT_NEAR(a[j], b[j], 1e-9 * std::abs(b[j])) << "shot " << s << ", receiver " << j;
    }
}

// Saved, then loaded as Load Project does; the loaded document.
std::unique_ptr<LoadedProject> savedAndLoaded(const TomoDocument& doc, const std::string& folder)
{
    fs::create_directories(folder + "work");
    EXPECT_EQ(save(doc, folder + "saved.morvl"), 0);
    EXPECT_FALSE(entryContent(readTestArchive(folder + "saved.morvl"), ProjectMember::Rays).empty())
        << "the project keeps no rays";
    auto loaded = std::make_unique<LoadedProject>(folder);
    EXPECT_EQ(loaded->load(folder + "saved.morvl", folder + "work/"), 0);
    EXPECT_TRUE(loaded->content.raysFromArchive) << loaded->log();
    return loaded;
}

// The steps an inversion of doc took when run to its end; -1 when it could
// not start or a step failed.
int stepsOfARun(TomoDocument& doc, int iterations, int smoothing)
{
    InversionSettings settings;
    settings.externalIterations = iterations;
    settings.solverIterations = 5;
    settings.smoothing = smoothing;
    InversionRun run(doc, settings);
    if (!run.start())
        return -1;
    while (!run.done())
        if (!run.step())
            return -1;
    run.finish();
    return run.stepsDone();
}

// A project saved straight after an inversion run opens with the run's
// rays, ray hits and coverage, not those of a new trace.
TEST(StoredRaysOfARun, AProjectSavedAfterARunOpensWithTheRunsRays)
{
    TomoDocument doc = synthetic::pickedSurvey();
    ASSERT_GE(stepsOfARun(doc, 3, 2), 1);
    doc.has_tomographic_info = true;
    ASSERT_FALSE(doc.rays.empty());
    ASSERT_EQ(doc.raysModelPrint, tracedModelPrint(*doc.grid)) << "the run left the rays of another model";

    const std::unique_ptr<LoadedProject> loaded = savedAndLoaded(doc, scratchFolder("rays_after_run"));
    expectSessionsRays(loaded->content.document, doc);
    // Saved again, the reopened project keeps the same rays.
    const std::unique_ptr<LoadedProject> again =
        savedAndLoaded(loaded->content.document, scratchFolder("rays_after_run_again"));
    expectSessionsRays(again->content.document, doc);
}

// A trace keeps the link each step of a ray took, so that a Save need not
// search them again: they are those a search through the same grid finds,
// ties between equal ways included (the layered model has many).
TEST(StoredRaysOfATrace, TheLinksATraceKeepsAreThoseASearchFinds)
{
    const auto expectSearchedLinks = [](const TomoDocument& doc, const char* what) {
        ASSERT_FALSE(doc.rays.empty()) << what;
        ASSERT_EQ(doc.rayLinks.size(), doc.rays.size()) << what;
        std::vector<std::vector<std::uint16_t>> searched;
        ASSERT_TRUE(searchedLinks(*doc.grid, doc.rays, searched)) << what;
        EXPECT_TRUE(doc.rayLinks == searched) << what;
    };
    TomoDocument traced = synthetic::pickedSurvey();
    traced.traceRaysThreaded();
    expectSearchedLinks(traced, "a trace of the rays");

    TomoDocument doc = synthetic::pickedSurvey();
    ASSERT_GE(stepsOfARun(doc, 2, InversionSettings().smoothing), 0);
    expectSearchedLinks(doc, "the rays a run leaves");
}

// A layered model reached by scaling the link times of another: the two
// links along the edge between two cells of a row take nearly the same time,
// one a few units in the last place under the other, and the search took
// the faster; the grid built again from the project gives them the same
// time, and its own rule for equal ways would take the first. The stored
// links keep the search's choice.
TEST(StoredRaysOfARun, ScaledLinksKeepTheWaysTheSearchTookWhereTheRebuiltGridTies)
{
    TomoDocument doc = invertedLine();
    const std::vector<double> layered = synthetic::pickedSurvey().grid->slownessVector();
    doc.grid.reset(new TomoGrid(doc.grid->withSlowness(layered)));
    doc.traceRaysThreaded();
    const std::unique_ptr<LoadedProject> loaded = savedAndLoaded(doc, scratchFolder("rays_scaled_ties"));
    const TomoDocument& reopened = loaded->content.document;
    // The case holds the fault: on the rebuilt grid, the rule for equal ways
    // names other links for some steps than the search took.
    std::vector<std::vector<std::uint16_t>> byTies, searched;
    ASSERT_TRUE(searchedLinks(*reopened.grid, doc.rays, byTies));
    ASSERT_TRUE(searchedLinks(*doc.grid, doc.rays, searched));
    ASSERT_NE(byTies, searched) << "no tie that the rebuilt grid breaks otherwise";
    expectSessionsRays(reopened, doc);
    EXPECT_TRUE(reopened.rayLinks == searched);
}

// A member written here as the format describes it, around any payload.
std::string memberAround(std::uint64_t rayCount, const std::string& payload)
{
    std::string out = "MORVRAYS";
    const auto put = [&out](std::uint64_t value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out.push_back(char((value >> (8 * k)) & 0xff));
    };
    put(2, 4);
    put(0x5eed, 8);
    put(rayCount, 8);
    put(payload.size(), 8);
    out += payload;
    HashMix check;
    check.addInts(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    check.add(payload.size());
    put(check.value(), 8);
    return out;
}

// Payloads that hold more than their rays, or rays longer than their bytes,
// are refused with the reason, whatever the grid's node count allows.
TEST(StoredRaysFormat, BytesAfterTheLastRayOrARayLongerThanItsBytesAreRefused)
{
    // Ray {3, 4}: its 2 nodes, node 3, the step +1 (zigzag 2) along link 0.
    const std::string ray("\x02\x03\x02\x00", 4);
    StoredRays read;
    std::string reason;
    ASSERT_TRUE(decodeStoredRays(memberAround(1, ray), 1, 10, read, reason)) << reason;
    EXPECT_TRUE((read.rays == std::vector<std::vector<int>>{{3, 4}}));
    EXPECT_EQ(read.modelPrint, 0x5eedu);

    // 2^40 nodes in the 3 bytes left (the count takes 6 as a varint).
    std::string longRay;
    for (std::uint64_t v = std::uint64_t(1) << 40;; v >>= 7) {
        longRay.push_back(char(v < 0x80 ? v : (v & 0x7f) | 0x80));
        if (v < 0x80)
            break;
    }
    longRay += std::string("\x03\x02\x00", 3);
    const struct {
        const char* name;
        std::string member;
        std::uint64_t rays;
        const char* reason;
    } cases[] = {
        {"an empty ray after the last", memberAround(1, ray + std::string(1, '\0')), 1, "1 bytes follow the last ray"},
        {"a whole ray after the last", memberAround(1, ray + ray), 1, "4 bytes follow the last ray"},
        {"the count of one ray fewer", encodeStoredRays(0, {{3, 4}, {5}}, {{0}, {}}).replace(20, 1, 1, '\x01'), 1,
         "2 bytes follow the last ray"},
        {"a ray longer than its bytes", memberAround(1, longRay), 1, "ray 1 is cut short"},
        {"a ray cut after its node count", memberAround(1, ray.substr(0, 1)), 1, "ray 1 is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoredRays untouched;
        reason.clear();
        EXPECT_FALSE(decodeStoredRays(c.member, c.rays, UINT64_MAX, untouched, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_TRUE(untouched.rays.empty());
    }
}

// The rays and links given to a document are those a trace lays out, one per
// receiver of each shot, one link per step: more or fewer of either are
// refused, the document left as it was.
TEST(StoredRaysTaken, RaysOrLinksMoreOrFewerThanATraceGivesAreRefused)
{
    const TomoDocument traced = invertedLine();
    ASSERT_EQ(traced.rayLinks.size(), traced.rays.size());
    ASSERT_GT(traced.rays[30].size(), 3u);
    const struct {
        const char* name;
        std::function<void(std::vector<std::vector<int>>&, std::vector<std::vector<std::uint16_t>>&)> change;
        const char* reason;
    } cases[] = {
        {"a ray more", [](auto& rays, auto& links) { rays.push_back(rays.back()), links.push_back(links.back()); },
         "rays for the survey's"},
        {"a ray fewer", [](auto& rays, auto& links) { rays.pop_back(), links.pop_back(); }, "rays for the survey's"},
        {"links of a ray more", [](auto&, auto& links) { links.push_back({}); }, "links for"},
        {"a link more", [](auto&, auto& links) { links[30].push_back(0); }, "links for its"},
        {"a link fewer", [](auto&, auto& links) { links[30].pop_back(); }, "links for its"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc = traced;
        doc.rays.clear();
        doc.rayLinks.clear();
        for (TravelTimeRecord& shot : doc.ttArray)
            std::fill(shot.ttCalcolati.begin(), shot.ttCalcolati.end(), 0.5);
        std::vector<std::vector<int>> rays = traced.rays;
        std::vector<std::vector<std::uint16_t>> links = traced.rayLinks;
        c.change(rays, links);
        std::string reason;
        EXPECT_FALSE(takeTracedRays(doc, rays, links, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_TRUE(doc.rays.empty());
        for (const TravelTimeRecord& shot : doc.ttArray)
            EXPECT_TRUE(std::all_of(shot.ttCalcolati.begin(), shot.ttCalcolati.end(), [](double t) { return t == 0.5; }));
    }
    // The rays as traced are taken.
    TomoDocument doc = traced;
    std::string reason;
    EXPECT_TRUE(takeTracedRays(doc, traced.rays, traced.rayLinks, reason)) << reason;
}

}  // namespace
