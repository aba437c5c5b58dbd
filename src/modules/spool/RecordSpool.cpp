#include "RecordSpool.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace tavorin::spool {
namespace {

using platform::File;
using platform::NamedLock;

constexpr std::uint64_t kLargestFile = 512 * 1024;
/// The lock is held for one write, so only a stopped process makes another wait this long.
constexpr std::chrono::milliseconds kLockTimeout(1000);

/// Passes over the lines that a power loss or a full disk has torn.
QJsonArray parseRecords(const QByteArray &lines)
{
    QJsonArray records;
    for (const QByteArray &line : lines.split('\n')) {
        if (const QJsonDocument record = QJsonDocument::fromJson(line); record.isObject())
            records.append(record.object());
    }
    return records;
}

} // namespace

RecordSpool::RecordSpool(const QString &folder)
    : m_folder(QDir(folder).absolutePath())
    , m_recordsPath(m_folder + "/records.jsonl")
    , m_outgoingPath(m_folder + "/outgoing.jsonl")
{
}

bool RecordSpool::append(const QJsonObject &record) const
{
    // The line feed comes first, to end a torn line that would otherwise take this record with it.
    const QByteArray line = '\n' + QJsonDocument(record).toJson(QJsonDocument::Compact);
    const std::optional<NamedLock> lock = lockRecords();
    if (!lock || !platform::makePrivateFolders(platform::toPath(m_folder)))
        return false;
    std::optional<File> file = File::open(platform::toPath(m_recordsPath), File::Mode::Append, platform::kPrivateFile);
    return file && file->size().value_or(kLargestFile) + quint64(line.size()) <= kLargestFile
        && file->write(asBytes(line));
}

bool RecordSpool::isEmpty() const
{
    return !QFile::exists(m_recordsPath) && !QFile::exists(m_outgoingPath);
}

std::optional<RecordSpool::Batch> RecordSpool::takeBatch() const
{
    std::optional<NamedLock> sendLock = NamedLock::tryAcquire(m_outgoingPath);
    if (!sendLock)
        return std::nullopt;
    if (!QFile::exists(m_outgoingPath)) {
        if (const std::optional<NamedLock> lock = lockRecords())
            QFile::rename(m_recordsPath, m_outgoingPath);
    }

    Batch batch{parseRecords(platform::readFile(m_outgoingPath).value_or(QByteArray())), std::move(*sendLock)};
    if (!batch.records.isEmpty())
        return batch;
    remove(std::move(batch));
    return std::nullopt;
}

void RecordSpool::remove(Batch) const
{
    QFile::remove(m_outgoingPath);
}

std::optional<NamedLock> RecordSpool::lockRecords() const
{
    return NamedLock::acquire(m_recordsPath, kLockTimeout);
}

} // namespace tavorin::spool
