/*
 * A File owns one descriptor, closes it when destroyed and passes it on by moving, with -1
 * standing for none. Its calls report failure by their result and leave the cause in errno. Beside
 * it stand functions that make folders for the user alone and strip the rights of others from what
 * the user already owns; these work on an opened descriptor, so that the check and the change
 * concern the same object.
 */
#include "File.h"
#include "File_p.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin::platform {
namespace {

constexpr int kClosed = -1;

constexpr mode_t kOthersRights = S_IRWXG | S_IRWXO;

/// Takes the rights of group and others from an open file or folder, when it is the user's.
bool closeToOthers(int descriptor, bool isFolder)
{
    struct stat status = {};
    // A failed open arrives here as a negative descriptor and ends as false. The type test keeps a
    // pipe or device from being accepted as a file.
    const bool isOwn = descriptor >= 0 && ::fstat(descriptor, &status) == 0
        && (isFolder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode)) && status.st_uid == ::geteuid();
    // Mode 0644 becomes 0600 and 0755 becomes 0700; when nothing is to be taken away, no change is
    // made.
    const bool isPrivate =
        isOwn && ((status.st_mode & kOthersRights) == 0 || ::fchmod(descriptor, status.st_mode & ~kOthersRights) == 0);
    if (descriptor >= 0)
        ::close(descriptor);
    return isPrivate;
}

} // namespace

bool makePrivateFolders(const std::filesystem::path &folder)
{
    struct stat status = {};
    // An existing folder is accepted with the rights it has, also when reached through a link.
    // Only folders made below are private.
    if (::stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    if (errno != ENOENT)
        return false;
    // Recursion climbs to the first folder that exists. The comparison with the folder itself
    // stops it at the root, whose parent is the root.
    if (const std::filesystem::path parent = folder.parent_path();
        !parent.empty() && parent != folder && !makePrivateFolders(parent))
        return false;
    // Another process may make the same folder at the same time.
    return ::mkdir(folder.c_str(), S_IRWXU) == 0 || (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

bool makeOwnFolderPrivate(const std::filesystem::path &folder)
{
    // Opened, so that the folder that is looked at is the one that is changed.
    return makePrivateFolders(folder)
        && closeToOthers(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), true);
}

bool makeOwnFilePrivate(const std::filesystem::path &file)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A file that does not exist has no rights to take away, and none is made.
    if (descriptor < 0 && errno == ENOENT)
        return true;
    return closeToOthers(descriptor, false);
}

std::optional<File> File::open(const std::filesystem::path &path, Mode mode, std::filesystem::perms permissions)
{
    // The permissions matter only when the call creates the file, and the process's umask still
    // reduces them. O_CLOEXEC keeps the descriptor from programs started later.
    const int descriptor =
        TEMP_FAILURE_RETRY(::open(path.c_str(), openFlags(mode) | O_CLOEXEC, static_cast<mode_t>(permissions)));
    if (descriptor < 0)
        return std::nullopt;
    return File(descriptor);
}

File::File(int descriptor)
    : m_descriptor(descriptor)
{
}

File::File(File &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, kClosed))
{
}

File &File::operator=(File &&other) noexcept
{
    // The old descriptor is not closed here: it moves to the other object and closes when that one
    // is destroyed or closed.
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

File::~File()
{
    // A file often goes out of scope between a failure and the caller's look at its cause.
    const int error = errno;
    static_cast<void>(close());
    errno = error;
}

std::optional<std::uint64_t> File::size() const
{
    struct stat status = {};
    if (::fstat(m_descriptor, &status) != 0)
        return std::nullopt;
    return status.st_size;
}

std::optional<std::size_t> File::read(MutableBytes buffer)
{
    std::size_t total = 0;
    // One read() may return less than asked, so it repeats until the buffer is full or the file
    // ends. A total below the buffer's size therefore means the end, not an error.
    while (total < buffer.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::read(m_descriptor, &buffer[total], buffer.size() - total));
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

bool File::write(Bytes bytes)
{
    // A short write continues with the rest. After a failure, part of the bytes may already be in
    // the file.
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(m_descriptor, bytes.data(), bytes.size()));
        if (count <= 0)
            return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool File::seek(std::uint64_t position)
{
    return ::lseek(m_descriptor, static_cast<off_t>(position), SEEK_SET) >= 0;
}

bool File::setPermissions(std::filesystem::perms permissions)
{
    return ::fchmod(m_descriptor, static_cast<mode_t>(permissions)) == 0;
}

bool File::sync()
{
    return ::fsync(m_descriptor) == 0;
}

bool File::close()
{
    // The descriptor is forgotten before the result is known, so a failed close is not repeated on
    // a number that may by then belong to another file. Closing again answers true.
    return m_descriptor == kClosed || ::close(std::exchange(m_descriptor, kClosed)) == 0;
}

bool File::tryLock(Lock lock)
{
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. The lock is advisory:
    // it binds only those who ask for it too.
    return ::flock(m_descriptor, (lock == Lock::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

void File::unlock()
{
    ::flock(m_descriptor, LOCK_UN);
}

} // namespace tavorin::platform
