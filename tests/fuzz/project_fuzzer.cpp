// libFuzzer target: the project reader on arbitrary archive bytes. A load
// either succeeds or gives a reason, and a refused load leaves nothing in
// the work folder; nothing is ever written outside it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "project/archive/project_reader.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fs::path root = fs::temp_directory_path() / ("morvelian_project_fuzz_" + std::to_string(getpid()));
    static const std::string archive = (root / "input.morvl").string();
    static const std::string work = (root / "work").string() + "/";
    fs::create_directories(work);
    std::FILE* file = std::fopen(archive.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // Small caps keep every run short; the rules are those of a real load.
    ProjectLimits limits;
    limits.extraction.maxEntryBytes = 1 << 20;
    limits.extraction.maxTotalBytes = 4 << 20;
    limits.extraction.maxEntries = 64;
    limits.extraction.spareDiskBytes = 0;
    limits.xml.maxBytes = 1 << 20;
    limits.xml.maxElements = 1 << 16;

    projectReader reader;
    reader.setLimits(limits);
    {
        ProjectContent content;
        const int status = reader.load(archive, work, content);
        if (status != ProjectDone && reader.errorText.empty())
            std::abort();  // every refusal says why
        if (status != ProjectDone && content.folder)
            std::abort();
    }
    // Only the input and the work folder: an entry that got out would show here.
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.path() != archive && entry.path() != fs::path(work).parent_path())
            std::abort();
    fs::remove_all(work);
    return 0;
}
