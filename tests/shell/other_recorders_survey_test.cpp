// New on the files of other recorders: SEG-2 shots in the 20-bit floating
// point of sample code 3, in both byte orders, and a SEG-Y shot that keeps
// only every other channel of the spread its header declares. The survey is
// made of them, the trace view draws their traces and the log names the
// trace counts of the short file.

#include "new_survey_support.h"
#include "common/shown_window.h"

#include "document/logger.h"
#include "traces/drawalltraceswidget.h"
#include "traces_io/seg2_builder.h"
#include "traces_io/segy_builder.h"

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace newsurvey;

namespace {

constexpr int kChannels = 24;
constexpr double kSpacing = 3.0;
constexpr std::uint32_t kSamples = 202;  // no multiple of 4: the last group is short

// A burst that reaches channel c late in proportion to its distance from
// the source, as a recorder of sample code 3 stores it: each sample with the
// smallest exponent that keeps its mantissa in 16 bits, so that the loud
// samples take the large exponents and the quiet ones 0.
std::vector<Float20Sample> burst(int channel, double sourceX)
{
    const double arrival = 20 + std::abs(channel * kSpacing - sourceX) * 2;
    std::vector<Float20Sample> samples;
    for (std::uint32_t k = 0; k < kSamples; ++k) {
        const double x = (double(k) - arrival) / 5;
        const double value = 1.0e9 * std::exp(-x * x) * std::cos(2 * x) + (k % 7 == 0 ? -3 : 2);
        unsigned int exponent = 0;
        while (exponent < 15 && std::abs(value) / double(1 << exponent) > 32767)
            ++exponent;
        samples.push_back({static_cast<std::int16_t>(std::lround(value / double(1 << exponent))), exponent});
    }
    return samples;
}

std::string writeFile(const std::string& home, const std::string& name, const ByteBuffer& bytes)
{
    const std::string folder = home + "/shots";
    std::filesystem::create_directories(folder);
    return writeBytes(folder + "/" + name, bytes);
}

// A shot of 24 channels in sample code 3, with the values a reader must find.
std::string float20Shot(const std::string& home, const std::string& name, double sourceX, bool big,
                        std::vector<std::vector<double>>& expected)
{
    std::vector<Seg2TraceRecipe> traces;
    expected.clear();
    for (int c = 0; c < kChannels; ++c) {
        const std::vector<Float20Sample> samples = burst(c, sourceX);
        Seg2TraceRecipe t;
        t.code = 3;
        t.sampleCount = kSamples;
        t.data = packFloat20(samples, big);
        t.strings = {"SAMPLE_INTERVAL 0.0005", "SOURCE_LOCATION " + std::to_string(sourceX),
                     "RECEIVER_LOCATION " + std::to_string(c * kSpacing)};
        traces.push_back(t);
        expected.emplace_back();
        for (const Float20Sample& s : samples)
            expected.back().push_back(float20Value(s));
    }
    return writeFile(home, name, buildSeg2(traces, big));
}

// Every other channel of the spread, 12 traces, under a header that declares
// the spread's 24.
std::string everyOtherChannelSegy(const std::string& home, std::vector<std::vector<double>>& expected)
{
    SegyRecipe recipe = regularSegy(12, 200);
    recipe.declaredCount = kChannels;
    recipe.fileSampleCount = 200;
    recipe.intervalUs = 500;
    expected.clear();
    for (int t = 0; t < 12; ++t) {
        SegyTraceRecipe& trace = recipe.traces[std::size_t(t)];
        trace.scalar = -10;
        trace.sourceX = 345;  // 34.5 m
        trace.receiverX = static_cast<std::int32_t>(2 * t * kSpacing * 10);
        for (std::size_t k = 0; k < trace.values.size(); ++k) {
            const double x = (double(k) - 30 - t * 4) / 5;
            trace.values[k] = std::round(1000 * std::exp(-x * x) * std::cos(2 * x) * 64) / 64;
        }
        expected.push_back(trace.values);
    }
    return writeFile(home, "c_every_other.sgy", buildSegy(recipe));
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MainWindowTest, NewOnFilesOfOtherRecorders)
{
    ASSERT_TRUE(showOnScreen(*window, {1400, 900})) << "the main window never appeared";
    std::vector<std::vector<double>> little, big, segy;
    const std::string a = float20Shot(home, "a_code3.sg2", -3.0, false, little);
    const std::string b = float20Shot(home, "b_code3_big_endian.sg2", 72.0, true, big);
    const std::string c = everyOtherChannelSegy(home, segy);

    const NewRun run = runNew(*window, {QString::fromStdString(a), QString::fromStdString(b),
                                        QString::fromStdString(c)});
    for (const MessageShown& m : run.messages)
        ADD_FAILURE() << m.text.toStdString() << "\n" << m.informativeText.toStdString();
    EXPECT_EQ(run.rejectedDialogs, QStringList{"DialogSetGeometry"}) << "the files were read";

    const TomoDocument& doc = window->tomoDoc;
    ASSERT_EQ(doc.traceSets.size(), 3u);
    EXPECT_EQ(doc.ttArray.size(), 3u);
    const std::vector<std::vector<double>>* expected[] = {&little, &big, &segy};
    for (std::size_t shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(doc.traceSets[shot].filename);
        const std::vector<SeismicTrace>& traces = doc.traceSets[shot].traceSet;
        ASSERT_EQ(traces.size(), expected[shot]->size());
        for (std::size_t t = 0; t < traces.size(); ++t)
            EXPECT_EQ(traces[t].samples, (*expected[shot])[t]) << "trace " << t;
        EXPECT_DOUBLE_EQ(traces.back().sampleInterval, 0.0005);
    }
    EXPECT_DOUBLE_EQ(doc.traceSets[1].traceSet[5].receiverX, 15.0);
    EXPECT_DOUBLE_EQ(doc.traceSets[2].traceSet[5].receiverX, 30.0);
    EXPECT_DOUBLE_EQ(doc.ttArray[2].shotPos2d.x, 34.5);

    // The trace view draws every trace of each shot, Next going through them.
    drawTraces* view = window->ui->widget_3;
    const int columns[] = {kChannels, kChannels, 12};
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        ASSERT_EQ(view->shotIndex, shot);
        EXPECT_EQ(columnsWithWiggles(*view, view->grab().toImage(), columns[shot]), columns[shot]);
        EXPECT_EQ(columnsWithWiggles(*window->ui->showTracesWidget->traceWidget(unsigned(shot)),
                                     paintAt(*window->ui->showTracesWidget->traceWidget(unsigned(shot)), 700, 500),
                                     columns[shot]),
                  columns[shot]);
        window->ui->actionNext_file->trigger();
    }

    const std::string log = fileText(window->logger->fileName);
    EXPECT_NE(log.find(c + ": the file header gives 24 traces per ensemble, but the file holds only 12 whole "
                           "traces: those 12 are read"),
              std::string::npos)
        << log;
}

}  // namespace
