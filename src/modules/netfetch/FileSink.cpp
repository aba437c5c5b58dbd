#include "FileSink.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace tavorin::netfetch {
namespace {

namespace fs = std::filesystem;
using platform::File;
using platform::NamedLock;
using platform::toPath;

constexpr std::chrono::milliseconds kLockPollInterval(50);

QByteArray digestOf(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

fs::file_time_type toFileTime(const QDateTime &time)
{
    // The file clock counts nanoseconds, and a date from the network could overflow it.
    constexpr qint64 kLatestSecond = std::numeric_limits<quint32>::max();
    const std::chrono::seconds sinceEpoch(std::clamp<qint64>(time.toSecsSinceEpoch(), 0, kLatestSecond));
    return std::chrono::file_clock::from_sys(std::chrono::sys_seconds(sinceEpoch));
}

} // namespace

FileSink::FileSink(const KDownloadParams &params, Cancellation &cancellation)
    : m_cancellation(cancellation)
    , m_savePath(params.savePath())
    , m_partPath(m_savePath + ".part")
    , m_idPath(m_partPath + ".id")
    , m_idPrefix(digestOf(params.url()) + ' ')
    , m_forceResume(params.isForceResumeModeEnabled())
{
}

FileSink::~FileSink()
{
    const bool isWorthKeeping = m_forceResume && m_size > 0 && !m_validator.isEmpty();
    if (m_lock && !isWorthKeeping)
        removePart();
}

bool FileSink::open()
{
    fs::create_directories(toPath(QFileInfo(m_savePath).absolutePath()), m_cause);
    return !m_cause && lock() && ((m_forceResume && reopenPart()) || restart({}));
}

bool FileSink::lock()
{
    const QString name = "netfetch_" + QString::fromLatin1(digestOf(QFileInfo(m_savePath).absoluteFilePath()));
    // A lock that nobody holds and that cannot be had either, as without a temporary folder, is not waited for.
    do {
        m_lock = NamedLock::acquire(name, kLockPollInterval);
    } while (!m_lock && !m_cancellation.isRequested() && NamedLock::isHeld(name));
    if (!m_lock)
        m_lock = NamedLock::tryAcquire(name);
    if (!m_lock)
        m_cause = std::make_error_code(std::errc::no_lock_available);
    return m_lock.has_value();
}

bool FileSink::reopenPart()
{
    const QByteArray id = platform::readFile(m_idPath).value_or(QByteArray());
    const QFileInfo part(m_partPath);
    if (!id.startsWith(m_idPrefix) || !part.isFile() || part.isSymLink())
        return false;
    m_part = File::open(toPath(m_partPath), File::Mode::Append);
    m_size = part.size();
    m_validator = id.mid(m_idPrefix.size());
    return m_part.has_value();
}

bool FileSink::restart(const QByteArray &validator)
{
    removePart();
    m_validator = validator;
    m_part = File::open(toPath(m_partPath), File::Mode::CreateNew);
    if (!checked(m_part.has_value()))
        return false;
    return !m_forceResume || validator.isEmpty() || checked(platform::replaceFile(m_idPath, m_idPrefix + validator));
}

bool FileSink::append(Bytes bytes)
{
    m_size += std::ssize(bytes);
    return checked(m_part->write(bytes));
}

Outcome FileSink::finish(const QDateTime &modified)
{
    const bool isSaved = commit(modified);
    removePart();
    if (!isSaved)
        return {.error = error()};
    return {.savedPath = m_savePath};
}

bool FileSink::commit(const QDateTime &modified)
{
    // A file system that keeps no times, or not this one, is no reason to fail.
    std::error_code ignored;
    if (modified.isValid())
        fs::last_write_time(toPath(m_partPath), toFileTime(modified), ignored);
    return checked(m_part->sync()) && checked(m_part->close()) && m_cancellation.runUnlessRequested([this] {
        fs::rename(toPath(m_partPath), toPath(m_savePath), m_cause);
        return !m_cause;
    });
}

void FileSink::removePart()
{
    // The id goes first: it must never describe another part than its own.
    QFile::remove(m_idPath);
    QFile::remove(m_partPath);
    m_part.reset();
    m_size = 0;
}

bool FileSink::checked(bool succeeded)
{
    if (!succeeded)
        m_cause.assign(errno, std::generic_category());
    return succeeded;
}

KDownloadErrorInfo FileSink::error() const
{
    return {.code = KDownloadErrorInfo::CannotSave,
            .message = QString::fromStdString(m_cause.message()),
            .detail = m_savePath};
}

} // namespace tavorin::netfetch
