#include "extraction_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Folder names: this prefix and QTemporaryDir's six random characters; each
// folder's lock file lies beside it.
const QString kPrefix = QStringLiteral("morvelian-project-");
const QString kLockSuffix = QStringLiteral(".lock");

QString lockPathOf(const QString& folder) { return folder + kLockSuffix; }

bool isExtractionFolderName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^morvelian-project-[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

// A lock that a running process holds is never taken, whatever its age.
std::unique_ptr<QLockFile> newLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

std::unique_ptr<ExtractionFolder> ExtractionFolder::create(const std::string& workFolder, std::string& error)
{
    std::unique_ptr<ExtractionFolder> result(new ExtractionFolder);
    result->folder =
        std::make_unique<QTemporaryDir>(QDir(QString::fromStdString(workFolder)).filePath(kPrefix + "XXXXXX"));
    if (!result->folder->isValid()) {
        error = "the folder for the project's files cannot be created in " + workFolder + ": " +
                result->folder->errorString().toStdString();
        return nullptr;
    }
    const QString path = QDir::cleanPath(result->folder->path());
    result->lock = newLock(lockPathOf(path));
    if (!result->lock->tryLock(0)) {
        error = "the folder " + path.toStdString() + " cannot be locked";
        return nullptr;
    }
    result->folderPath = path.toStdString() + "/";
    return result;
}

ExtractionFolder::~ExtractionFolder()
{
    // The folder goes first: a lock without its folder is only a stale file.
    folder.reset();
    lock.reset();
}

void removeStaleExtractionFolders(const std::string& workFolder)
{
    const QDir work(QString::fromStdString(workFolder));
    const QFileInfoList entries =
        work.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        QString name = entry.fileName();
        const bool isLock = name.endsWith(kLockSuffix);
        if (isLock)
            name.chop(kLockSuffix.size());
        if (!isExtractionFolderName(name))
            continue;
        const QString folder = work.filePath(name);
        const QFileInfo folderInfo(folder);
        if (folderInfo.isSymLink())
            continue;
        if (isLock == folderInfo.exists())
            continue;  // a folder is handled through its own entry, not its lock's
        // Without a lock the folder may be one another process is creating.
        const QFileInfo lockInfo(lockPathOf(folder));
        if (!lockInfo.exists() || lockInfo.isSymLink())
            continue;
        auto lock = newLock(lockInfo.filePath());
        if (!lock->tryLock(0))
            continue;  // in use
        if (folderInfo.isDir())
            QDir(folder).removeRecursively();
        lock->unlock();
    }
}
