// Trace files that are not what they seem: a named pipe, a device or a folder
// is refused at once; a file shortened, rewritten or removed while it is read
// gives an error and never a signal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "common/field_survey.h"
#include "segy_builder.h"
#include "document/byte_buffer.h"
#include "document/reader_progress.h"
#include "document/tomodocument.h"

namespace fs = std::filesystem;

namespace {

std::string scratch(const std::string& name)
{
    const fs::path dir = fs::path(MORVELIAN_TEST_TMP) / "unsteady_files";
    fs::create_directories(dir);
    return (dir / name).string();
}

ByteBuffer fileBytes(const std::string& path)
{
    ByteBuffer bytes;
    std::string message;
    EXPECT_TRUE(readFileBytes(path, bytes, message)) << message;
    return bytes;
}

void writeFile(const std::string& path, const ByteBuffer& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The readers print nothing while it lives, also when an assertion ends
// the test early.
class QuietReaders {
public:
    QuietReaders() { setReaderProgressEnabled(false); }
    ~QuietReaders() { setReaderProgressEnabled(true); }
    QuietReaders(const QuietReaders&) = delete;
    QuietReaders& operator=(const QuietReaders&) = delete;
};

}  // namespace

TEST(UnsteadyTraceFiles, PipesDevicesAndFoldersAreRefusedAtOnce)
{
    const std::string fifo = scratch("shot.sg2");
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = scratch("folder.sg2");
    fs::create_directories(folder);
    // Devices under a trace file's name.
    const std::string null = scratch("null.sgy"), zero = scratch("zero.su");
    fs::remove(null);
    fs::remove(zero);
    fs::create_symlink("/dev/null", null);
    fs::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, folder, null, zero}) {
        SCOPED_TRACE(path);
        auto load = std::async(std::launch::async, [path] {
            TomoDocument doc;
            std::string why;
            const int result = doc.loadSeismicFile(path, &why);
            return std::make_pair(result, why);
        });
        if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Unblock a reader waiting for a writer, so the test ends.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            ADD_FAILURE() << "the load waited on the file";
        }
        const auto [result, why] = load.get();
        EXPECT_EQ(result, 1);
        EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    }
    fs::remove(fifo);
}

TEST(UnsteadyTraceFiles, BytesReadStayWhenTheFileIsShortened)
{
    ASSERT_TRUE(field_survey::available());
    const ByteBuffer original = fileBytes(field_survey::folder() + "101.dat");
    const std::string path = scratch("shortened.dat");
    writeFile(path, original);
    FileBytes file;
    std::string message;
    ASSERT_TRUE(file.open(path, message)) << message;
    fs::resize_file(path, 0);
    const ByteView view = file.view();
    ASSERT_EQ(view.size(), original.size());
    EXPECT_TRUE(std::equal(original.begin(), original.end(), view.data()));
}

// A second program truncates and rewrites the file while the survey loads it
// again and again: each load ends with the whole shot or with an error.
TEST(UnsteadyTraceFiles, AFileRewrittenWhileItLoadsGivesAnErrorNotASignal)
{
    ASSERT_TRUE(field_survey::available());
    const ByteBuffer original = fileBytes(field_survey::folder() + "101.dat");
    const std::string path = scratch("rewritten.dat");
    writeFile(path, original);
    std::atomic<bool> stop{false};
    std::thread rewriter([&] {
        while (!stop) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
            if (fd < 0)
                continue;
            for (std::size_t at = 0; at < original.size() && !stop; at += 4096)
                if (::write(fd, original.data() + at, std::min<std::size_t>(4096, original.size() - at)) < 0)
                    break;
            ::close(fd);
        }
    });
    for (int k = 0; k < 300; ++k) {
        TomoDocument doc;
        std::string why;
        if (doc.loadSeismicFile(path, &why) == 0) {
            EXPECT_EQ(doc.traceSets.size(), 1u);
            EXPECT_EQ(doc.traceSets.front().traceSet.size(), 24u);
        } else {
            EXPECT_FALSE(why.empty());
            EXPECT_TRUE(doc.traceSets.empty());
        }
    }
    stop = true;
    rewriter.join();
}

namespace {

// Two versions of one shot, of the same length: other samples, other
// receiver positions and delays in the trace headers.
ByteBuffer shotVersion(bool second)
{
    SegyRecipe recipe = regularSegy(24, 40000);
    recipe.declaredCount = 24;
    recipe.fileSampleCount = 40000;
    for (SegyTraceRecipe& trace : recipe.traces) {
        trace.delayMs = second ? -20 : 0;
        trace.receiverX += second ? 7 : 0;
        for (double& v : trace.values)
            v += second ? 0.5 : 0.0;
    }
    return buildSegy(recipe);
}

std::vector<SeismicTrace> tracesOf(const std::string& path)
{
    TomoDocument doc;
    EXPECT_EQ(doc.loadSeismicFile(path), 0);
    return doc.traceSets.empty() ? std::vector<SeismicTrace>() : doc.traceSets.front().traceSet;
}

bool sameTraces(const std::vector<SeismicTrace>& a, const std::vector<SeismicTrace>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].samples != b[i].samples || a[i].receiverX != b[i].receiverX || a[i].delay != b[i].delay)
            return false;
    return true;
}

}  // namespace

// A second program rewrites the file in place, keeping its length, with one
// version of the shot and then the other, while the survey loads it again and
// again: each load gives one whole version, never a mix of both (bytes read
// while a write went on), or is refused because the file changed while it
// was read.
TEST(UnsteadyTraceFiles, AFileRewrittenInPlaceLoadsWholeOrIsRefused)
{
    const ByteBuffer versions[] = {shotVersion(false), shotVersion(true)};
    ASSERT_EQ(versions[0].size(), versions[1].size());
    const std::string firstPath = scratch("version1.sgy"), secondPath = scratch("version2.sgy");
    writeFile(firstPath, versions[0]);
    writeFile(secondPath, versions[1]);
    const QuietReaders quiet;
    const std::vector<SeismicTrace> expected[] = {tracesOf(firstPath), tracesOf(secondPath)};
    ASSERT_FALSE(sameTraces(expected[0], expected[1]));

    const std::string path = scratch("inplace.sgy");
    writeFile(path, versions[0]);
    std::atomic<bool> stop{false};
    std::thread rewriter([&] {
        for (std::size_t turn = 1; !stop; ++turn) {
            const ByteBuffer& bytes = versions[turn % 2];
            const int fd = ::open(path.c_str(), O_WRONLY);
            if (fd < 0)
                continue;
            // One write for the whole file: between two writes the file holds
            // one whole version, so a mix can only be read while one is written.
            if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
                ADD_FAILURE() << "the rewrite was cut short";
            ::close(fd);
        }
    });
    int whole = 0, mixed = 0, refused = 0;
    for (int k = 0; k < 200; ++k) {
        TomoDocument doc;
        std::string why;
        if (doc.loadSeismicFile(path, &why) != 0) {
            ++refused;
            EXPECT_EQ(why, "the file changed while it was read");
            EXPECT_TRUE(doc.traceSets.empty());
        } else if (sameTraces(doc.traceSets.at(0).traceSet, expected[0]) ||
                   sameTraces(doc.traceSets.at(0).traceSet, expected[1])) {
            ++whole;
        } else {
            ++mixed;
        }
    }
    stop = true;
    rewriter.join();
    EXPECT_EQ(mixed, 0) << "loads that mixed both versions (whole " << whole << ", refused " << refused << ")";
    EXPECT_GT(refused, 0) << "no load overlapped a rewrite";
}
