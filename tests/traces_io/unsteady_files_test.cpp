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
#include "document/byte_buffer.h"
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
    int loaded = 0, refused = 0;
    for (int k = 0; k < 300; ++k) {
        TomoDocument doc;
        std::string why;
        if (doc.loadSeismicFile(path, &why) == 0) {
            ++loaded;
            EXPECT_EQ(doc.traceSets.size(), 1u);
            EXPECT_EQ(doc.traceSets.front().traceSet.size(), 24u);
        } else {
            ++refused;
            EXPECT_FALSE(why.empty());
            EXPECT_TRUE(doc.traceSets.empty());
        }
    }
    stop = true;
    rewriter.join();
    EXPECT_EQ(loaded + refused, 300);
}
