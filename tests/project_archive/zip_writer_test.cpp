// The ZIP writer's archives read by other programs' readers: Python's
// zipfile (through the central directory), bsdtar from a file and from a
// pipe (the pipe reads the local headers alone), and our own extraction.
// Entries span the megabyte chunks they are deflated in, and the ZIP64
// records are checked by writing them from the first byte on.
#include <gtest/gtest.h>

#include <random>

#include "project/archive/archive_extraction.h"
#include "project/archive/zip_writer.h"
#include "project_test_support.h"

using namespace projecttest;

namespace {

constexpr std::size_t kChunk = std::size_t(1) << 20;

struct Member {
    std::string name;
    std::string bytes;
    bool fromFile;
    int method;  // what zipfile must read: 0 stored, 8 deflated
};

std::string noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(random() & 0xFF);
    return bytes;
}

// Text that deflates, unlike noise, not the same from chunk to chunk.
std::string text(std::size_t size)
{
    std::string bytes;
    for (int line = 0; bytes.size() < size; ++line)
        bytes += "<cell i=\"" + std::to_string(line) + "\" v=\"" + std::to_string(1500 + line % 977) + "\"/>\n";
    bytes.resize(size);
    return bytes;
}

std::vector<Member> members()
{
    return {
        {"empty.xml", "", false, 8},
        {"one.xml", "x", false, 8},
        {"chunk_less_one.xml", text(kChunk - 1), false, 8},
        {"chunk.xml", text(kChunk), false, 8},
        {"chunk_more_one.xml", text(kChunk + 1), false, 8},
        {"noise_deflated.bin", noise(2 * kChunk + 17, 1), false, 8},
        {"three_chunks.xml", text(3 * kChunk + 1000), false, 8},
        {"noise.sg2", noise(3 * kChunk + 5, 2), true, 0},
        {"wave.sg2", text(2 * kChunk + 3), true, 8},
        {"small.sg2", noise(100, 3), true, 0},
    };
}

std::string writeArchive(const std::string& folder, std::uint64_t zip64From)
{
    const std::string archive = folder + "test.zip";
    ZipWriter zip(archive, zip64From);
    for (const Member& m : members()) {
        if (m.fromFile) {
            writeFile(folder + "source_" + m.name, m.bytes);
            const std::string path = folder + "source_" + m.name;
            zip.addFile(m.name, path, ZipWriter::worthDeflating({path}).front(), nullptr);
        } else {
            zip.addEntry(m.name, [&](const ZipWriter::Sink& sink) {
                // Handed over in uneven pieces, as the XML writer does.
                for (std::size_t at = 0; at < m.bytes.size(); at += 65521)
                    sink(m.bytes.data() + at, std::min<std::size_t>(65521, m.bytes.size() - at));
            });
        }
    }
    zip.commit();
    return archive;
}

void expectSameMembers(const std::string& folder, const std::string& how)
{
    for (const Member& m : members())
        EXPECT_TRUE(readFile(folder + m.name) == m.bytes) << m.name << " as " << how << " reads it";
}

}  // namespace

TEST(ZipWriter, OtherReadersReadEveryEntryAcrossItsChunks)
{
    for (const std::uint64_t zip64From : {kZip32Limit, std::uint64_t(0)}) {
        SCOPED_TRACE(zip64From == 0 ? "ZIP64 records" : "plain records");
        const std::string folder = scratchFolder(zip64From == 0 ? "zip_writer_64" : "zip_writer");
        const std::string archive = writeArchive(folder, zip64From);
        std::string output;

        // zipfile checks each member's CRC and size against its bytes.
        ASSERT_EQ(run("/usr/bin/python3 -c \"import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                      "assert z.testzip() is None\nfor i in z.infolist(): print(i.filename, i.compress_type, "
                      "i.file_size, i.header_offset > 0xFFFFFFFF)\nz.extractall(sys.argv[2])\" '" +
                          archive + "' '" + folder + "zipfile/'",
                      &output),
                  0)
            << output;
        std::string expected;
        for (const Member& m : members())
            expected += m.name + " " + std::to_string(m.method) + " " + std::to_string(m.bytes.size()) + " False\n";
        EXPECT_EQ(output, expected);
        expectSameMembers(folder + "zipfile/", "zipfile");

        fs::create_directories(folder + "bsdtar");
        ASSERT_EQ(run("bsdtar -xf '" + archive + "' -C '" + folder + "bsdtar'", &output), 0) << output;
        expectSameMembers(folder + "bsdtar/", "bsdtar");
        fs::create_directories(folder + "piped");
        ASSERT_EQ(run("cat '" + archive + "' | bsdtar -xf - -C '" + folder + "piped'", &output), 0) << output;
        expectSameMembers(folder + "piped/", "bsdtar from a pipe");

        fs::create_directories(folder + "ours");
        WantedEntries wanted;
        for (const Member& m : members())
            wanted[m.name] = WantedEntry(std::uint64_t(1) << 30);
        std::uint64_t total = 0;
        extractArchive(archive, folder + "ours/", wanted, ExtractionLimits(), total);
        expectSameMembers(folder + "ours/", "our extraction");
    }
}

// Past 65,534 entries the count is told only by the ZIP64 end record.
TEST(ZipWriter, AnArchiveOfManyEntriesKeepsThemAll)
{
    const std::string folder = scratchFolder("zip_writer_many");
    const std::string archive = folder + "many.zip";
    const int count = 70000;
    {
        ZipWriter zip(archive);
        for (int k = 0; k < count; ++k)
            zip.addEntry(std::to_string(k), [&](const ZipWriter::Sink& sink) { sink("", 0); });
        zip.commit();
    }
    std::string output;
    // zipfile lists the directory to its end whatever the count; its end
    // record reader says what count a reader that trusts it sees.
    ASSERT_EQ(run("/usr/bin/python3 -c \"import sys, zipfile\nprint(len(zipfile.ZipFile(sys.argv[1]).infolist()), "
                  "zipfile._EndRecData(open(sys.argv[1], 'rb'))[zipfile._ECD_ENTRIES_TOTAL])\" '" +
                      archive + "'",
                  &output),
              0)
        << output;
    EXPECT_EQ(output, std::to_string(count) + " " + std::to_string(count) + "\n");
}
