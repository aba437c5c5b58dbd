#include "Folder.h"
#include "File_p.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavorin::platform {
namespace {

/// Only to find entries from: a folder that may be entered but not listed, such as a drop box, opens too.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

/// The folder `name` in `parent`, made when it is missing. Another process may make it at the same moment.
int openOrMake(int parent, const char *name, fs::perms permissions)
{
    const int descriptor = TEMP_FAILURE_RETRY(::openat(parent, name, kFolderFlags | O_NOFOLLOW));
    if (descriptor >= 0 || errno != ENOENT)
        return descriptor;
    if (::mkdirat(parent, name, static_cast<mode_t>(permissions)) != 0 && errno != EEXIST)
        return -1;
    return TEMP_FAILURE_RETRY(::openat(parent, name, kFolderFlags | O_NOFOLLOW));
}

} // namespace

Folder::Folder(File handle)
    : m_handle(std::move(handle))
{
}

std::optional<Folder> Folder::open(const fs::path &path)
{
    const int descriptor = TEMP_FAILURE_RETRY(::open(path.c_str(), kFolderFlags));
    if (descriptor < 0)
        return std::nullopt;
    return Folder(File(descriptor));
}

std::optional<Folder> Folder::makeBelow(const fs::path &relative, fs::perms permissions) const
{
    if (relative.has_root_path()) {
        errno = EINVAL;
        return std::nullopt;
    }
    int current = TEMP_FAILURE_RETRY(::openat(descriptor(), ".", kFolderFlags));
    for (const fs::path &component : relative) {
        if (current < 0)
            return std::nullopt;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            ::close(current);
            errno = EINVAL;
            return std::nullopt;
        }
        const File parent(current);
        current = openOrMake(parent.descriptor(), component.c_str(), permissions);
    }
    if (current < 0)
        return std::nullopt;
    return Folder(File(current));
}

std::optional<File> Folder::openFile(const fs::path &name, File::Mode mode, fs::perms permissions) const
{
    const int descriptor = TEMP_FAILURE_RETRY(::openat(
        this->descriptor(), name.c_str(), openFlags(mode) | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(permissions)));
    if (descriptor < 0)
        return std::nullopt;
    return File(descriptor);
}

std::optional<fs::file_status> Folder::entryStatus(const fs::path &name) const
{
    struct stat status = {};
    if (::fstatat(descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    const auto permissions = fs::perms(status.st_mode & static_cast<mode_t>(fs::perms::mask));
    switch (status.st_mode & S_IFMT) {
    case S_IFREG:
        return fs::file_status(fs::file_type::regular, permissions);
    case S_IFDIR:
        return fs::file_status(fs::file_type::directory, permissions);
    case S_IFLNK:
        return fs::file_status(fs::file_type::symlink, permissions);
    default:
        return fs::file_status(fs::file_type::unknown, permissions);
    }
}

bool Folder::removeFile(const fs::path &name) const
{
    return ::unlinkat(descriptor(), name.c_str(), 0) == 0;
}

} // namespace tavorin::platform
