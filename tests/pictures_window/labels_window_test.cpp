// Tick labels that do not fit are thinned, never drawn over each other: on a
// survey of 240 channels made with New in the main window, the trace view
// the window shows and the two pictures of the picture set (the travel-time
// chart and a shot's traces), each painted on a device that records where
// every text stands.
#include "picture_survey.h"

#include "common/recording_device.h"
#include "export/result_pictures.h"
#include "export/traveltimeplotpainter.h"
#include "shell/new_survey_support.h"
#include "traces/drawtraces.h"
#include "traces/drawttime.h"
#include "widgets/round_ticks.h"
#include "traces_io/seg2_builder.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamples = 600;
constexpr double kDt = 0.001;  // s

// A line of receivers and the direct wave's velocity along it.
struct Line {
    int channels;
    double firstX;    // m
    double spacing;   // m
    double velocity;  // m/s
    double lastX() const { return firstX + spacing * (channels - 1); }
};

// 240 channels 1.5 m apart (labels such as "352.5"), a slow direct wave.
constexpr Line k240Channels{240, 0.0, 1.5, 800.0};

// The traces of a shot at `sourceX` on `line`.
std::vector<Seg2TraceRecipe> syntheticShot(double sourceX, const Line& line)
{
    std::vector<Seg2TraceRecipe> traces;
    for (int r = 0; r < line.channels; ++r) {
        const double x = line.firstX + line.spacing * r;
        const double arrival = std::abs(x - sourceX) / line.velocity;
        std::vector<float> samples(kSamples);
        for (int k = 0; k < kSamples; ++k) {
            const double tau = k * kDt - arrival;
            samples[std::size_t(k)] = tau >= 0.0 ? float(std::sin(2 * M_PI * 40.0 * tau) * std::exp(-20.0 * tau)) : 0.f;
        }
        Seg2TraceRecipe t;
        t.code = 4;
        t.sampleCount = kSamples;
        t.data = floatBytes(samples);
        t.strings = {"SAMPLE_INTERVAL 0.001", "SOURCE_LOCATION " + std::to_string(sourceX),
                     "RECEIVER_LOCATION " + std::to_string(x), "DELAY 0"};
        traces.push_back(std::move(t));
    }
    return traces;
}

// The most texts that read as numbers on one row (tops within a pixel) with
// a text `sample`: the labels of that axis.
int labelsInRowOf(const RecordingEngine& recorded, const QString& sample)
{
    int most = 0;
    for (const TextArea& anchor : recorded.areasOf(sample)) {
        int count = 0;
        for (const TextArea& t : recorded.textAreas) {
            bool number = false;
            t.text.toDouble(&number);
            count += number && std::abs(t.rect.top() - anchor.rect.top()) < 1.0 ? 1 : 0;
        }
        most = std::max(most, count);
    }
    return most;
}

// The numbers drawn on one row with `sample` (the distance labels) or in one
// column, right edges within a pixel (the time labels), left to right or
// bottom to top, as values with their areas.
std::vector<TextArea> axisLabels(const RecordingEngine& recorded, const TextArea& anchor, bool row)
{
    std::vector<TextArea> labels;
    for (const TextArea& t : recorded.textAreas) {
        bool number = false;
        t.text.toDouble(&number);
        const bool inLine = row ? std::abs(t.rect.top() - anchor.rect.top()) < 1.0
                                : std::abs(t.rect.right() - anchor.rect.right()) < 1.0;
        if (number && inLine)
            labels.push_back(t);
    }
    std::sort(labels.begin(), labels.end(), [row](const TextArea& a, const TextArea& b) {
        return row ? a.rect.left() < b.rect.left() : a.rect.top() > b.rect.top();
    });
    return labels;
}

bool isRoundStep(double step)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double leading = step / decade;
    return std::abs(leading - 1) < 1e-9 || std::abs(leading - 2) < 1e-9 || std::abs(leading - 5) < 1e-9;
}

// The round step just below `step`.
double roundStepBelow(double step)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double leading = std::round(step / decade);
    return leading == 1 ? decade / 2 : leading == 2 ? decade : 2 * decade;
}

// An axis's labels stand at every tick of a round step from the first
// multiple of it in [low, high] to the last, and the round step below it
// would bring two labels closer than they stand wide (or tall): none is
// left out that would fit. `pixelsPerUnit` is the axis scale.
void expectEveryRoundTickLabelled(const std::vector<TextArea>& labels, double low, double high, double pixelsPerUnit,
                                  bool row, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_GE(labels.size(), 3u);
    std::vector<double> values;
    std::string read;
    for (const TextArea& label : labels) {
        values.push_back(label.text.toDouble());
        read += label.text.toStdString() + " ";
    }
    const double step = values[1] - values[0];
    ASSERT_TRUE(isRoundStep(step)) << read;
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_NEAR(values[i] - values[i - 1], step, 1e-6 * step) << "a tick left without its label: " << read;
    EXPECT_EQ(values.front(), std::ceil(low / step - 1e-9) * step) << read;
    EXPECT_EQ(values.back(), std::floor(high / step + 1e-9) * step) << "the last tick has no label: " << read;
    double largest = 0;
    for (const TextArea& label : labels)
        largest = std::max(largest, row ? label.rect.width() : label.rect.height());
    EXPECT_LT(roundStepBelow(step) * pixelsPerUnit, largest + 4) << "labels a step of " << roundStepBelow(step)
                                                             << " would fit were left out: " << read;
}

// The labels of a chart's two axes (a painting recorded), each at every
// round tick that fits. The time axis's labels stand in one column with the
// leftmost "0"; the distance axis's in the lowest row of numbers.
void expectBothAxesLabelled(const RecordingEngine& recorded, double xMin, double xMax, double distanceScale,
                            double topMs, double timeScale, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(recorded.overlappingTexts(), "");
    std::vector<TextArea> zeros = recorded.areasOf("0");
    ASSERT_FALSE(zeros.empty()) << "the time axis starts at 0";
    const TextArea timeZero = *std::min_element(
        zeros.begin(), zeros.end(), [](const TextArea& a, const TextArea& b) { return a.rect.left() < b.rect.left(); });
    const TextArea* lowest = nullptr;
    for (const TextArea& t : recorded.textAreas) {
        bool number = false;
        t.text.toDouble(&number);
        if (number && (!lowest || t.rect.top() > lowest->rect.top()))
            lowest = &t;
    }
    expectEveryRoundTickLabelled(axisLabels(recorded, *lowest, true), xMin, xMax, distanceScale, true, "distance");
    expectEveryRoundTickLabelled(axisLabels(recorded, timeZero, false), 0, topMs, timeScale / 1000, false, "time");
}

// The travel-time preview as the window shows it.
void expectPreviewLabelsEveryRoundTick(drawTTime* preview)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    RecordingDevice device(preview->width(), preview->height());
    preview->render(&device);
    expectBothAxesLabelled(device.engine(), preview->minDistance, preview->maxDistance, preview->distanceScale,
                           preview->plotHeight / preview->timeScale * 1000, preview->timeScale, "preview");
}

// The travel-time chart laid out as the picture set lays it out.
void expectChartLabelsEveryRoundTick(TomoDocument& doc)
{
    const QImage chart = travelTimeChartPicture(&doc, false);
    RecordingDevice device(chart.width(), chart.height());
    TravelTimePlotPainter painter;
    painter.setDocument(&doc);
    painter.largeFont = true;
    painter.showComputed = true;
    QPainter p(&device);
    painter.draw(p, chart.width(), chart.width() / 1.2);
    p.end();
    expectBothAxesLabelled(device.engine(), painter.xMin, painter.xMax, painter.distanceScale,
                           painter.plotHeight / painter.timeScale * 1000, painter.timeScale, "chart");
}

class LabelsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(showOnScreen(*window, {1300, 850})) << "the main window never appeared";
        newSurveyPicked("channels240", k240Channels);
    }

    // New on two shots just beyond the ends of `line`, written into a folder
    // of that name; the direct wave's times as picks, so that the chart has
    // curves and a time axis.
    void newSurveyPicked(const QString& name, const Line& line)
    {
        const QString folder = QString::fromStdString(home) + "/" + name;
        QDir().mkpath(folder);
        QStringList files;
        const double sources[] = {line.firstX - line.spacing / 2, line.lastX() + line.spacing / 2};
        for (int s = 0; s < 2; ++s) {
            const QString path = folder + QString("/shot%1.dat").arg(s + 1);
            writeBytes(path.toStdString(), buildSeg2(syntheticShot(sources[s], line)));
            files << path;
        }
        newsurvey::runNew(*window, files);
        TomoDocument& doc = window->tomoDoc;
        ASSERT_EQ(doc.traceSets.size(), 2u);
        ASSERT_EQ(doc.traceSets[0].traceSet.size(), std::size_t(line.channels));
        for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
            TravelTimeRecord& shot = doc.ttArray[s];
            const GeophoneString& spread = doc.goephonesStringSet.at(std::size_t(shot.indexStesa));
            for (std::size_t j = 0; j < shot.ttMisurati.size() && j < spread.size(); ++j)
                shot.ttMisurati[j] = std::abs(spread[j].x - shot.shotPos2d.x) / line.velocity;
        }
        window->enable_draw_travel_times();
    }
};

}  // namespace

TEST_F(LabelsWindowTest, TheTraceViewOf240ChannelsThinsItsDistanceLabels)
{
    drawTraces* view = window->ui->widget_3;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_EQ(view->document, &window->tomoDoc);
    RecordingDevice device(view->width(), view->height());
    view->render(&device);
    const RecordingEngine& recorded = device.engine();
    ASSERT_FALSE(recorded.textAreas.empty()) << "the view painted no text";
    EXPECT_EQ(recorded.overlappingTexts(), "");
    // Thinned, not dropped: the first receiver and some others keep a label,
    // and the titles stand.
    EXPECT_GE(labelsInRowOf(recorded, "0"), 4);
    EXPECT_EQ(recorded.areasOf("(m)").size(), 1u);
    EXPECT_EQ(recorded.areasOf("(ms)").size(), 1u);
}

TEST_F(LabelsWindowTest, ThePictureSetsChartAndTracesKeepTheirLabelsApart)
{
    const QString folder = freshFolder(home, "labels");
    ModalScript script({choosePictures({"checkTT", "checkTraces"}), chooseFolder(folder)});
    window->ui->actionImages->trigger();
    ASSERT_TRUE(script.finished());
    TomoDocument* doc = &window->tomoDoc;
    // The files are what these painters paint...
    const QImage chart = QImageReader(folder + "/Figure_traveltimes.png").read();
    ASSERT_FALSE(chart.isNull());
    EXPECT_TRUE(chart.convertToFormat(QImage::Format_RGB32) == travelTimeChartPicture(doc, false));
    const QImage traces = QImageReader(folder + "/Figure_trace_0.png").read();
    ASSERT_FALSE(traces.isNull());

    // ... laid out as the picture set lays them out.
    const double layoutHeight = chart.width() / 1.2;
    {
        RecordingDevice device(chart.width(), chart.height());
        TravelTimePlotPainter painter;
        painter.setDocument(doc);
        painter.largeFont = true;
        painter.showComputed = true;
        QPainter p(&device);
        painter.draw(p, chart.width(), layoutHeight);
        p.end();
        const RecordingEngine& recorded = device.engine();
        EXPECT_EQ(recorded.overlappingTexts(), "") << "travel-time chart";
        ASSERT_EQ(recorded.areasOf("(m)").size(), 1u);
        EXPECT_LE(recorded.areasOf("(m)")[0].rect.bottom(), chart.height()) << "the title left the picture";
        EXPECT_GE(labelsInRowOf(recorded, "0"), 4);
    }
    {
        RecordingDevice device(traces.width(), traces.height());
        drawTraces view;
        view.setDocument(doc);
        view.setShot(0);
        QPainter p(&device);
        view.drawOnPainter(&p, traces.width() - view.xMargin, layoutHeight - view.yMargin);
        EXPECT_EQ(device.engine().overlappingTexts(), "") << "trace picture";
        EXPECT_GE(labelsInRowOf(device.engine(), "0"), 4);
    }
}

// The travel-time preview of the 240 channels and the picture set's chart
// label every round tick their labels fit on, the last one included.
TEST_F(LabelsWindowTest, ThePreviewAndTheChartLabelEveryRoundTick)
{
    expectPreviewLabelsEveryRoundTick(window->ui->travelTimePreview);
    expectChartLabelsEveryRoundTick(window->tomoDoc);
}

// Receivers 1 m apart from 1 to 240 m: the preview's distance axis ends at a
// round tick, and its label stands with the others.
TEST_F(LabelsWindowTest, ThePreviewOfALineEndingAtARoundTickLabelsIt)
{
    newSurveyPicked("metres240", Line{240, 1.0, 1.0, 800.0});
    // Wide enough that labels 20 m apart fit.
    window->resize(1600, 1100);
    drawTTime* preview = window->ui->travelTimePreview;
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->width() >= 540; }, kWaitLimitMs)) << preview->width();
    preview->repaint();
    ASSERT_DOUBLE_EQ(preview->maxDistance, 240.0);
    expectPreviewLabelsEveryRoundTick(preview);
}

// A line of 48 geophones 5 m apart, to 235 m, and a direct wave that takes
// some 125 ms along it: the picture set's travel-time chart (its file
// measured as the painter lays it out) labels its distance axis at round
// ticks to the line's end and its time axis up to the title "(ms)" beside
// its top.
TEST_F(LabelsWindowTest, TheChartOfALineTo235MetresLabelsEveryRoundTickToTheAxesEnds)
{
    newSurveyPicked("metres235", Line{48, 0.0, 5.0, 1900.0});
    const QString folder = freshFolder(home, "chart235");
    ModalScript script({choosePictures({"checkTT"}), chooseFolder(folder)});
    window->ui->actionImages->trigger();
    ASSERT_TRUE(script.finished());
    const QImage chart = QImageReader(folder + "/Figure_traveltimes.png").read();
    ASSERT_EQ(chart.size(), QSize(2000, 1666));
    EXPECT_TRUE(chart.convertToFormat(QImage::Format_RGB32) == travelTimeChartPicture(&window->tomoDoc, false));

    TravelTimePlotPainter painter;
    painter.setDocument(&window->tomoDoc);
    painter.largeFont = true;
    painter.showComputed = true;
    RecordingDevice device(chart.width(), chart.height());
    QPainter p(&device);
    painter.draw(p, chart.width(), chart.width() / 1.2);
    p.end();
    EXPECT_DOUBLE_EQ(painter.xMax, 235.0);
    const double topMs = painter.plotHeight / painter.timeScale * 1000;
    EXPECT_GT(topMs, 120.0);
    EXPECT_LT(topMs, 140.0);
    expectChartLabelsEveryRoundTick(window->tomoDoc);
    // The time labels nearest the title, read in their column.
    const RecordingEngine& recorded = device.engine();
    ASSERT_EQ(recorded.areasOf("(ms)").size(), 1u);
    std::vector<TextArea> zeros = recorded.areasOf("0");
    ASSERT_FALSE(zeros.empty());
    const auto leftToRight = [](const TextArea& a, const TextArea& b) { return a.rect.left() < b.rect.left(); };
    QStringList times;
    for (const TextArea& label : axisLabels(recorded, *std::min_element(zeros.begin(), zeros.end(), leftToRight), false))
        times << label.text;
    EXPECT_TRUE(times.contains("110") && times.contains("120")) << times.join(' ').toStdString();
}
