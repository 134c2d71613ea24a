// How a project holds its trace files: stored as they are when deflate
// would not make them smaller (recorded noise), deflated when it would; the
// XML members always deflated. Checked with Python's zipfile, and by opening
// the project again.
#include <gtest/gtest.h>

#include <random>

#include "project_test_support.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// A shot of 20000 samples a trace, each given by sample(k).
template <class Sample>
std::string writeShot(const std::string& path, const std::vector<double>& receivers, double sourceX, Sample sample)
{
    std::vector<Seg2TraceRecipe> traces;
    for (double receiver : receivers) {
        std::vector<float> values(20000);
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = sample(k);
        Seg2TraceRecipe t;
        t.sampleCount = std::uint32_t(values.size());
        t.data = floatBytes(values);
        t.strings = {"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION " + formatDouble(receiver),
                     "SOURCE_LOCATION " + formatDouble(sourceX)};
        traces.push_back(t);
    }
    return writeBytes(path, buildSeg2(traces));
}

// Each member's name and ZIP method (0 stored, 8 deflated), as zipfile reads them.
std::map<std::string, int> memberMethods(const std::string& archive)
{
    std::string output;
    EXPECT_EQ(run("/usr/bin/python3 -c \"import sys, zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): "
                  "print(i.filename, i.compress_type)\" '" + archive + "'",
                  &output),
              0)
        << output;
    std::map<std::string, int> methods;
    std::istringstream lines(output);
    std::string name;
    for (int method; lines >> name >> method;)
        methods[name] = method;
    return methods;
}

TEST(TraceStorage, NoiseIsStoredAsItIsAndWhatDeflatesIsDeflated)
{
    const std::string folder = scratchFolder("trace_storage");
    const std::vector<double> receivers = {0.0, 3.0, 6.0, 9.0, 12.0, 15.0};
    // Noise, on which deflate gains next to nothing; and a quiet record, a
    // wavelet after silence, which deflates to a fraction.
    std::mt19937 random(11);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    const auto quiet = [](std::size_t k) { return k < 3000 || k > 3200 ? 0.0f : float(std::sin(0.1 * double(k))); };
    TomoDocument doc;
    ASSERT_EQ(doc.loadSeismicFile(writeShot(folder + "noise.sg2", receivers, -1.5, [&](std::size_t) {
                  return noise(random);
              })),
              0);
    ASSERT_EQ(doc.loadSeismicFile(writeShot(folder + "wave.sg2", receivers, 16.5, quiet)), 0);
    doc.buildShotsFromHeaders();
    const std::string archive = folder + "storage.morvl";
    ASSERT_EQ(save(doc, archive), 0);

    const std::map<std::string, int> expected = {{"tomodoc.xml", 8}, {"grid.xml", 8},  {"traces.xml", 8},
                                                 {"palettes.xml", 8}, {"noise.sg2", 0}, {"wave.sg2", 8}};
    EXPECT_EQ(memberMethods(archive), expected);
    std::string output;
    EXPECT_EQ(run("/usr/bin/python3 -m zipfile -t '" + archive + "'", &output), 0) << output;
    EXPECT_EQ(run("bsdtar -xOf '" + archive + "' noise.sg2 | cmp - '" + folder + "noise.sg2'", &output), 0)
        << output;

    ProjectContent content;
    ASSERT_EQ(load(archive, folder, content), 0);
    expectSameTraces(doc, content.document);
}

}  // namespace
