#pragma once
// The folder a project is extracted into: a fresh folder with a unique name
// in the work folder, locked by the process that uses it. It is removed when
// its owner lets it go; folders left behind by a process that ended without
// removing them are stale, and removeStaleExtractionFolders removes those
// only: never a folder another running window still uses, never anything
// that is not this program's, never through a link.

#include <memory>
#include <string>

class QLockFile;
class QTemporaryDir;

class ExtractionFolder {
public:
    // A new folder in workFolder; null with the reason
    // in error when it cannot be made.
    static std::unique_ptr<ExtractionFolder> create(const std::string& workFolder, std::string& error);
    ~ExtractionFolder();
    ExtractionFolder(const ExtractionFolder&) = delete;
    ExtractionFolder& operator=(const ExtractionFolder&) = delete;

    // The folder's path, ending with "/".
    const std::string& path() const { return folderPath; }

private:
    ExtractionFolder() = default;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QLockFile> lock;
    std::string folderPath;
};

void removeStaleExtractionFolders(const std::string& workFolder);
