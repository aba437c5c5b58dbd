/*
 * Turns a name into a lock file and keeps that file open and locked inside the returned object.
 * The name's prefix decides between a folder for the whole machine and the user's private one.
 * Exclusive attempts, shared attempts and the test for a holder all lock the same file, so they
 * must agree on how a shared lock held for a moment is told from a real holder.
 */
#include "NamedLock.h"

#include <tavorin/platform/KnownFolders.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>

#include <thread>

#include <fcntl.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace tavorin::platform {
namespace {

constexpr QStringView kMachineWidePrefix = u"Global\\";
constexpr int kLongestEscapedName = 200;
constexpr fs::perms kReadableByAll{0644};
constexpr auto kPollInterval = 5ms;
constexpr auto kProbeDuration = 100us;
constexpr int kProbesToOutlast = 10;

std::string lockFileName(QStringView name)
{
    QByteArray escaped = name.toUtf8().toPercentEncoding();
    // Escaping can triple each byte, so a long name becomes 64 hexadecimal digits to stay within
    // the file name limit.
    if (escaped.size() > kLongestEscapedName)
        escaped = QCryptographicHash::hash(escaped, QCryptographicHash::Sha256).toHex();
    return escaped.toStdString() + ".lock";
}

std::optional<File> openMachineLockFile(QStringView name)
{
    // The file may be another user's, who could also have put a link or a pipe there. Locking needs no write access.
    const fs::path path = folders::machineLocks() / ("tavorin-" + lockFileName(name));
    // Other users open this file read-only below, so its creator must make it readable to them.
    if (auto created = File::open(path, File::Mode::CreateNew); created && created->setPermissions(kReadableByAll))
        return created;
    // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps a pipe without a writer from blocking the
    // open.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    return descriptor < 0 ? std::nullopt : std::optional(File(descriptor));
}

/// Lock files are never removed: two holders could then lock two different files of one name.
std::optional<File> openLockFile(QStringView name)
{
    // The prefix counts only in this exact case; "global\x" would be a private name.
    if (name.startsWith(kMachineWidePrefix))
        return openMachineLockFile(name.mid(kMachineWidePrefix.size()));

    const fs::path folder = folders::privateTemp() / "locks";
    std::error_code ignored;
    fs::create_directory(folder, ignored);
    return File::open(folder / lockFileName(name), File::Mode::ReadWrite, kPrivateFile);
}

} // namespace

NamedLock::NamedLock(File file)
    : m_file(std::move(file))
{
}

std::optional<NamedLock> NamedLock::tryAcquire(QStringView name)
{
    auto file = openLockFile(name);
    // A lasting shared holder looks like a probe here, so the call gives up only after ten
    // attempts and at least 1 ms of sleep.
    for (int attempt = 0; file && attempt < kProbesToOutlast; ++attempt) {
        if (file->tryLock(File::Lock::Exclusive))
            return NamedLock(std::move(*file));
        // isHeld() takes the shared lock for a moment, and must not pass for a holder.
        if (!file->tryLock(File::Lock::Shared))
            break;
        // Kept during the sleep, this shared lock would block other callers' exclusive attempts.
        file->unlock();
        std::this_thread::sleep_for(kProbeDuration);
    }
    return std::nullopt;
}

std::optional<NamedLock> NamedLock::tryAcquireShared(QStringView name)
{
    auto file = openLockFile(name);
    if (!file || !file->tryLock(File::Lock::Shared))
        return std::nullopt;
    return NamedLock(std::move(*file));
}

std::optional<NamedLock> NamedLock::acquire(QStringView name, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
    for (;;) {
        // The deadline is tested after the attempt, so a timeout of zero still tries once.
        if (auto lock = tryAcquire(name); lock || deadline.hasExpired())
            return lock;
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool NamedLock::isHeld(QStringView name)
{
    auto file = openLockFile(name);
    // Shared holders go unnoticed, and a file that cannot be opened counts as not held.
    return file && !file->tryLock(File::Lock::Shared);
}

} // namespace tavorin::platform
