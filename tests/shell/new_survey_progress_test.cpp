// New reads its files on worker threads behind a progress window: the window
// counts the files read, the survey holds the files in their order, sample for
// sample as one thread reads them, and Cancel leaves the open project as it was.
#include "new_survey_support.h"
#include "common/event_loop_probes.h"
#include "common/gated_stdout.h"
#include "traces_io/seg2_builder.h"

#include "document/logger.h"
#include "document/text_helpers.h"

#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <thread>

using namespace newsurvey;

namespace {

// `count` SEG-2 shots of `channels` receivers 2 m apart and `samples` samples.
QStringList writeShots(const std::string& folderName, int count, int channels, int samples)
{
    const std::filesystem::path folder = std::filesystem::path(MORVELIAN_TEST_TMP) / folderName;
    std::filesystem::create_directories(folder);
    QStringList files;
    for (int shot = 0; shot < count; ++shot) {
        std::vector<Seg2TraceRecipe> traces;
        for (int r = 0; r < channels; ++r) {
            std::vector<float> values(static_cast<std::size_t>(samples));
            for (int k = 0; k < samples; ++k)
                values[std::size_t(k)] = float((k * 13 + r * 7 + shot * 5) % 61 - 30) / 9.0f;
            Seg2TraceRecipe t;
            t.code = 4;
            t.sampleCount = unsigned(samples);
            t.data = floatBytes(values);
            t.strings = {"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION " + formatDouble(2.0 * r),
                         "SOURCE_LOCATION " + formatDouble(4.0 * shot - 1.0)};
            traces.push_back(std::move(t));
        }
        char name[32];
        std::snprintf(name, sizeof name, "s%03d.sg2", shot);
        files << QString::fromStdString(writeBytes((folder / name).string(), buildSeg2(traces)));
    }
    return files;
}

// New's progress window, looked at on every turn of the event loop: what it
// said and, when asked, its Cancel pressed once it is on the screen.
struct ProgressWatch {
    explicit ProgressWatch(bool pressCancel) : pressCancel(pressCancel)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }
    void look()
    {
        QProgressDialog* progress = shownProgressWindow("newSurveyProgress");
        if (!progress)
            return;
        shown = true;
        modal = progress->isModal();
        maximum = progress->maximum();
        if (labels.isEmpty() || labels.last() != progress->labelText())
            labels << progress->labelText();
        if (!pressCancel || cancelled || !progress->windowHandle() || !progress->windowHandle()->isExposed())
            return;
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        filesReadAtCancel = progress->value();
        cancelled = true;
        cancel->click();
    }

    bool pressCancel;
    bool shown = false;
    bool modal = false;
    bool cancelled = false;
    int maximum = -1;
    int filesReadAtCancel = -1;
    QStringList labels;
    QTimer timer;
};

TEST_F(MainWindowTest, NewReadsTheFilesWithProgressInTheirOrder)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    const QStringList files = writeShots("new_progress", 30, 48, 3000);
    ProgressWatch watch(false);
    const NewRun run = runNew(*window, files);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front().text.toStdString();
    EXPECT_EQ(run.rejectedDialogs, QStringList{"DialogSetGeometry"});

    EXPECT_TRUE(watch.shown) << "no progress window";
    EXPECT_TRUE(watch.modal);
    EXPECT_EQ(watch.maximum, 30);
    const QRegularExpression counted("^Reading the shot files: ([0-9]+) of 30 read$");
    int lastCount = -1;
    for (const QString& label : watch.labels) {
        const QRegularExpressionMatch match = counted.match(label);
        ASSERT_TRUE(match.hasMatch()) << label.toStdString();
        EXPECT_GT(match.captured(1).toInt(), lastCount) << "the count only grows";
        lastCount = match.captured(1).toInt();
    }

    // The survey is the files' in their order, as one thread reads them.
    TomoDocument reference;
    ASSERT_EQ(reference.loadSeismicFiles(files), 0);
    const TomoDocument& doc = window->tomoDoc;
    ASSERT_EQ(doc.traceSets.size(), 30u);
    ASSERT_EQ(doc.ttArray.size(), 30u);
    for (std::size_t s = 0; s < doc.traceSets.size(); ++s) {
        EXPECT_EQ(doc.traceSets[s].filename, files[int(s)].toStdString());
        EXPECT_EQ(doc.ttArray[s].shotPos2d.x, 4.0 * double(s) - 1.0);
        ASSERT_EQ(doc.traceSets[s].traceSet.size(), reference.traceSets[s].traceSet.size());
        for (std::size_t t = 0; t < doc.traceSets[s].traceSet.size(); ++t) {
            const SeismicTrace& a = doc.traceSets[s].traceSet[t];
            const SeismicTrace& b = reference.traceSets[s].traceSet[t];
            ASSERT_EQ(a.samples, b.samples) << "shot " << s << " trace " << t;
            EXPECT_EQ(a.receiverX, b.receiverX);
            EXPECT_EQ(a.sourceX, b.sourceX);
            EXPECT_EQ(a.sampleInterval, b.sampleInterval);
        }
    }
    EXPECT_EQ(window->ui->showTracesWidget->views.size(), 30);
    EXPECT_FALSE(window->hasProjectFile);
}

TEST_F(MainWindowTest, CancelWhileNewReadsLeavesTheOpenProject)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    if (!haveFieldData())
        FAIL() << "field data missing";
    openSavedProject(*window, fieldFiles(101, 102), QString::fromStdString(home) + "/line.morvl");
    const OpenSurvey before(*window);

    // Enough to read that Cancel comes while files are left.
    const QStringList files = writeShots("new_cancel", 40, 96, 4000);
    ProgressWatch watch(true);
    const NewRun run = runNew(*window, files);
    ASSERT_TRUE(watch.cancelled) << "the progress window was never seen";
    EXPECT_LT(watch.filesReadAtCancel, 40);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front().text.toStdString();
    EXPECT_TRUE(run.rejectedDialogs.isEmpty()) << "no geometry or grid after Cancel";

    before.expectUnchanged(*window);
}

// The application's loop exits while New reads (a session's end asks no
// window): the reading is asked to stop, begins no further file, and what was
// read is dropped; the open project stays. The reading threads are held as
// they begin their files once the first is read, until the window asks them
// to stop: unasked, they would read every file before the window could end.
TEST_F(MainWindowTest, QuitWhileNewReadsStopsTheReadingAndLeavesTheOpenProject)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    if (!haveFieldData())
        FAIL() << "field data missing";
    openSavedProject(*window, fieldFiles(101, 102), QString::fromStdString(home) + "/quit.morvl");
    const OpenSurvey before(*window);

    // Many more files than reading threads: most are left when it stops.
    const int fileCount = std::max(40, 4 * int(std::thread::hardware_concurrency()));
    const QStringList files = writeShots("new_quit", fileCount, 24, 500);
    HeldUntilStoppedOffTheWindow held(window->traceReadingStopRequest, 1, [](std::string_view line) {
        return line.rfind("opening seg2 file", 0) == 0;  // each file's reading begins with it
    });
    WhenReady quit(
        [&] {
            QProgressDialog* progress = shownProgressWindow("newSurveyProgress");
            return progress && progress->value() >= 1 && held.gate.holding;
        },
        [] { QCoreApplication::exit(0); }, 1);
    NewRun run;
    QTimer::singleShot(0, window.get(), [&] { run = runNew(*window, files); });
    EXPECT_EQ(runApplicationLoop(2 * kWaitLimitMs), 0);
    ASSERT_TRUE(quit.done) << "the progress never showed a file read";
    EXPECT_TRUE(held.stopped) << "the exit never asked the reading to stop";
    // The file read before the exit and those begun when it came; no other.
    EXPECT_LE(held.gate.counted, int(std::thread::hardware_concurrency()) + 1);
    EXPECT_LT(held.gate.counted, fileCount) << "every file was read after the exit";
    EXPECT_TRUE(run.messages.empty()) << run.messages.front().text.toStdString();
    EXPECT_TRUE(run.rejectedDialogs.isEmpty()) << "no geometry or grid after the exit";
    window->logger->stream.flush();
    EXPECT_NE(readFile(window->logFilePath).find("New stopped after reading"), std::string::npos);

    before.expectUnchanged(*window);
}

}  // namespace
