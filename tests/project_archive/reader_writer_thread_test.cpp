// The reader and the writer on a worker thread: their stage signals reach
// the GUI thread in order, and a cancel or a failure changes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "project_test_support.h"
#include "test_archives.h"
#include "test_surveys.h"

using namespace projecttest;

namespace {

// Cross-thread signals need a QCoreApplication. The statics keep argc and argv alive for as long
// as the application, which is created once and never deleted.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_project_archive";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Runs work on a worker thread and spins the GUI thread's event loop until
// it has ended and the queued signals are in.
void runOnWorker(const std::function<void()>& work)
{
    // The finished signal is delivered through this thread's event loop and quits it once work
    // returns.
    QThread* thread = QThread::create(work);
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // Waiting makes sure the thread has fully stopped before it is deleted.
    thread->wait();
    delete thread;
    // Handles any queued signals still pending after the loop quit, so recorders see every one.
    QCoreApplication::processEvents();
}

// Records each signal's name as it arrives, and on which thread.
struct Recorder {
    std::vector<std::string> names;
    bool allOnGuiThread = true;
    void note(const std::string& name)
    {
        names.push_back(name);
        // Becomes false as soon as any signal is handled on a thread other than the application's.
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
};

void record(projectReader& reader, Recorder& recorder)
{
    for (const auto& [signal, name] : readerStages()) {
        const std::string text = name;
        // With the reader as context and the default connection type, a signal emitted on the
        // worker is queued to the reader's thread, which here is the GUI thread.
        QObject::connect(&reader, signal, &reader, [&recorder, text] { recorder.note(text); });
    }
    // Records each trace file as "file k of n".
    QObject::connect(&reader, &projectReader::read_trace_file, &reader,
                     [&recorder](int k, int n) { recorder.note("file " + std::to_string(k) + " of " + std::to_string(n)); });
}

}  // namespace

TEST(ProjectThreads, ReaderSignalsArriveInOrderOnTheGuiThread)
{
    ensureApplication();
    const std::string folder = scratchFolder("thread_read");
    ASSERT_EQ(save(smallSurvey(folder), folder + "p.morvl"), 0);
    projectReader reader;
    Recorder recorder;
    record(reader, recorder);
    ProjectContent content;
    int status = -1;
    runOnWorker([&] { status = reader.load(folder + "p.morvl", folder, content); });
    EXPECT_EQ(status, ProjectDone) << reader.errorText;
    // The five stage signals come before the two per-file signals, one for each trace file of the
    // small survey.
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"compressed", "tomo_xml", "grid", "traces", "palettes",
                                                        "file 1 of 2", "file 2 of 2"}));
    EXPECT_TRUE(recorder.allOnGuiThread);
}

TEST(ProjectThreads, MissingMembersSignalTheirErrors)
{
    ensureApplication();
    const std::string folder = scratchFolder("thread_missing");
    ASSERT_EQ(save(smallSurvey(folder), folder + "p.morvl"), 0);
    std::vector<TestEntry> entries = readTestArchive(folder + "p.morvl");
    removeEntry(entries, "grid.xml");
    ASSERT_TRUE(writeTestArchive(folder + "nogrid.morvl", entries));
    projectReader reader;
    Recorder recorder;
    record(reader, recorder);
    ProjectContent content;
    runOnWorker([&] { reader.load(folder + "nogrid.morvl", folder, content); });
    // The missing grid shows up as error_grid in place of grid, yet the load still ends as
    // ProjectDone.
    EXPECT_EQ(reader.status, ProjectDone);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"compressed", "tomo_xml", "error_grid", "traces", "palettes",
                                                        "file 1 of 2", "file 2 of 2"}));
}

TEST(ProjectThreads, CancelledLoadLeavesNoFolder)
{
    ensureApplication();
    const std::string folder = scratchFolder("thread_cancel");
    const std::string work = scratchFolder("thread_cancel_work");
    ASSERT_EQ(save(smallSurvey(folder), folder + "p.morvl"), 0);
    projectReader reader;
    // Cancelled as soon as the archive is extracted.
    QObject::connect(&reader, &projectReader::read_compressed, &reader, [&reader] { reader.requestCancel(); },
                     Qt::DirectConnection);
    ProjectContent content;
    runOnWorker([&] { reader.load(folder + "p.morvl", work, content); });
    EXPECT_EQ(reader.status, ProjectCancelled);
    // After the cancel, the content has no folder and no traces, and the work folder is left
    // empty.
    EXPECT_EQ(content.folder, nullptr);
    EXPECT_TRUE(content.document.traceSets.empty());
    EXPECT_TRUE(fs::is_empty(work));
}

TEST(ProjectThreads, WriterStagesInOrder)
{
    ensureApplication();
    const std::string folder = scratchFolder("thread_write");
    const TomoDocument doc = smallSurvey(folder);
    ProjectWriter writer;
    std::vector<std::string> names;
    // The writer's argument-free signals, named the same way as readerStages.
    const std::pair<void (ProjectWriter::*)(), const char*> stages[] = {
        {&ProjectWriter::saved_tomo_xml, "tomo_xml"}, {&ProjectWriter::saved_grid, "grid"},
        {&ProjectWriter::saved_traces, "traces"},     {&ProjectWriter::saved_palettes, "palettes"},
        {&ProjectWriter::saved_refraction, "refraction"}, {&ProjectWriter::saved_compressed, "compressed"},
        {&ProjectWriter::saved_completed, "completed"},
    };
    for (const auto& [signal, name] : stages) {
        const std::string text = name;
        QObject::connect(&writer, signal, &writer, [&names, text] { names.push_back(text); });
    }
    QObject::connect(&writer, &ProjectWriter::saved_trace_file, &writer,
                     [&names](int k, int n) { names.push_back(std::to_string(k) + "/" + std::to_string(n)); });
    int status = -1;
    runOnWorker([&] { status = writer.save(folder + "p.morvl", doc); });
    EXPECT_EQ(status, ProjectDone) << writer.errorText;
    // The per-file signals fall between palettes and compressed. saved_refraction is connected but
    // is expected not to fire for the small survey.
    EXPECT_EQ(names, (std::vector<std::string>{"tomo_xml", "grid", "traces", "palettes", "1/2", "2/2", "compressed",
                                               "completed"}));
    // The writer counts six archive entries for this two-file survey.
    EXPECT_EQ(writer.entriesWritten, 6);
}
