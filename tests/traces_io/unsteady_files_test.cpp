// Trace files that are not what they seem: a named pipe, a device or a folder
// is refused at once; a file shortened, rewritten or removed while it is read
// gives an error and never a signal.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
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

namespace {

// Rewrites a file in place in the middle of a read of it, for sure: the test
// program's own pread, which the reader calls, reads the first half of what
// is asked, writes the other version over the whole file, and lets the
// reader ask for the rest. Other reads pass through untouched.
struct MidReadRewrite {
    std::atomic<bool> armed{false};
    std::string path;  // canonical
    ByteBuffer replacement;
    std::atomic<int> done{0};
};
MidReadRewrite midReadRewrite;

bool readsPath(int fd, const std::string& path)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 && std::string(target, std::size_t(n)) == path;
}

}  // namespace

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    using Pread = ssize_t (*)(int, void*, size_t, off_t);
    static const Pread real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, "pread"));
    MidReadRewrite& hook = midReadRewrite;
    if (count < 2 || !hook.armed || !readsPath(fd, hook.path) || !hook.armed.exchange(false))
        return real(fd, buffer, count, offset);
    const ssize_t got = real(fd, buffer, count / 2, offset);
    const int out = ::open(hook.path.c_str(), O_WRONLY);
    if (out >= 0) {
        if (::pwrite(out, hook.replacement.data(), hook.replacement.size(), 0) == ssize_t(hook.replacement.size()))
            ++hook.done;
        ::close(out);
    }
    return got;
}

namespace {

// Whole (one version, as a load of that version alone gives it) or refused
// because the file changed while it was read; anything else is a mix.
enum class Load { Whole, Refused, Mixed };

Load loadOf(const std::string& path, const std::vector<SeismicTrace> (&expected)[2])
{
    TomoDocument doc;
    std::string why;
    if (doc.loadSeismicFile(path, &why) != 0) {
        EXPECT_EQ(why, "the file changed while it was read");
        EXPECT_TRUE(doc.traceSets.empty());
        return Load::Refused;
    }
    const std::vector<SeismicTrace>& traces = doc.traceSets.at(0).traceSet;
    return sameTraces(traces, expected[0]) || sameTraces(traces, expected[1]) ? Load::Whole : Load::Mixed;
}

}  // namespace

// A second program rewrites the file in place, keeping its length, with one
// version of the shot and then the other, while the survey loads it: each
// load gives one whole version, never a mix of both (bytes read while a write
// went on), or is refused because the file changed while it was read.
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

    // The rewrite lands between the two halves of a load's read. The file
    // was last written an hour ago, as a file on disk usually was.
    const std::string path = scratch("inplace.sgy");
    writeFile(path, versions[0]);
    const timespec anHourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), anHourAgo, 0), 0);
    midReadRewrite.path = fs::canonical(path).string();
    midReadRewrite.replacement = versions[1];
    midReadRewrite.done = 0;
    midReadRewrite.armed = true;
    const Load overlapped = loadOf(path, expected);
    midReadRewrite.armed = false;
    ASSERT_EQ(midReadRewrite.done, 1) << "the file was never rewritten while it was read";
    EXPECT_NE(overlapped, Load::Mixed) << "a load read half of each version";

    // And while another program rewrites it again and again.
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
        switch (loadOf(path, expected)) {
        case Load::Whole: ++whole; break;
        case Load::Refused: ++refused; break;
        case Load::Mixed: ++mixed; break;
        }
    }
    stop = true;
    rewriter.join();
    EXPECT_EQ(mixed, 0) << "loads that mixed both versions (whole " << whole << ", refused " << refused << ")";
}
