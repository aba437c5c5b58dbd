#include "SystemFacts.h"

#include <tavorin/platform/File.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <set>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavorin::platform {
namespace {

// FUSE is how desktops mount SMB, SSH and WebDAV shares and phones.
constexpr std::uint32_t kRemoteOrRemovableTypes[] = {
    NFS_SUPER_MAGIC,   SMB_SUPER_MAGIC,  CIFS_SUPER_MAGIC,  SMB2_SUPER_MAGIC,  AFS_SUPER_MAGIC,
    AFS_FS_MAGIC,      CODA_SUPER_MAGIC, CEPH_SUPER_MAGIC,  V9FS_MAGIC,        FUSE_SUPER_MAGIC,
    ISOFS_SUPER_MAGIC, UDF_SUPER_MAGIC,  MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC,
};

using FileId = std::pair<dev_t, ino_t>;

std::optional<FileId> regularFileId(const fs::path &path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileId(status.st_dev, status.st_ino);
}

std::set<FileId> filesOpenInThisProcess()
{
    std::set<FileId> files;
    std::error_code error;
    for (fs::directory_iterator entry("/proc/self/fd", error), end; entry != end; entry.increment(error)) {
        if (const std::optional<FileId> id = regularFileId(*entry))
            files.insert(*id);
    }
    return files;
}

// Linux has two kinds of lock that do not see each other: flock(), and the record locks that SQLite takes.
bool isLocked(const fs::path &path)
{
    std::optional<File> file = File::open(path, File::Mode::Read);
    if (!file)
        return errno != ENOENT;
    struct flock records = {};
    records.l_type = F_WRLCK;
    if (::fcntl(file->descriptor(), F_OFD_GETLK, &records) == 0 && records.l_type != F_UNLCK)
        return true;
    return !file->tryLock(File::Lock::Exclusive) && errno == EWOULDBLOCK;
}

} // namespace

bool isSuperUser()
{
    return ::geteuid() == 0;
}

bool isOnRemoteOrRemovableVolume(fs::path path)
{
    struct statfs volume = {};
    while (TEMP_FAILURE_RETRY(::statfs(path.c_str(), &volume)) != 0) {
        if (!path.has_relative_path())
            return false;
        path = path.parent_path();
    }
    return std::ranges::count(kRemoteOrRemovableTypes, static_cast<std::uint32_t>(volume.f_type)) != 0;
}

bool isAnyFileInUse(const fs::path &path)
{
    // Our own files are never probed: closing any descriptor of a file ends all our record locks on it.
    const std::set<FileId> ownFiles = filesOpenInThisProcess();
    const auto isInUse = [&](const fs::path &file) {
        const std::optional<FileId> id = regularFileId(file);
        return id && (ownFiles.contains(*id) || isLocked(file));
    };

    std::error_code error;
    fs::recursive_directory_iterator entry(path, fs::directory_options::skip_permission_denied, error);
    for (; entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (isInUse(*entry))
            return true;
    }
    return isInUse(path);
}

} // namespace tavorin::platform
