/*
 * Stores cache values as checksummed byte ranges in one file and an index of those ranges in
 * another. Writing values answers with records, which the caller merges into its index and then
 * writes through the keys storage. Reading goes the other way: a record from the index picks a
 * range of the mapped values file, which must pass a bounds and a checksum test before it is
 * decoded. Both storages work against their last snapshot(), so newly appended values can be read
 * only after the file has been mapped again.
 */
#include "KCacheEngineStorage_p.h"

#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/cache/CacheValue_p.h>
#include <tavorin/runtime/cache/KCacheFile_p.h>

#include <QDataStream>
#include <QStringList>

#include <limits>

using tavorin::asBytes;
using tavorin::platform::File;
using tavorin::platform::FileStamp;
using tavorin::platform::MappedFile;
using tavorin::platform::toPath;

// Outside the unnamed namespace, where the operators of QHash would not find them.

static QDataStream &operator<<(QDataStream &stream, const KCacheRecord &record)
{
    // Order and widths are the file format: 8 + 8 + 4 = 20 bytes for each record. The reading
    // operator must match.
    return stream << record.offset << record.length << record.checksum;
}

static QDataStream &operator>>(QDataStream &stream, KCacheRecord &record)
{
    return stream >> record.offset >> record.length >> record.checksum;
}

namespace {

using tavorin::cachevalue::kStreamVersion;

QByteArray serialise(const KCacheIndex &index)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << index;
    return bytes;
}

// Qt's reader of a hash is safe to give any bytes: it reserves nothing, and it reads a string in bounded steps.
std::optional<KCacheIndex> deserialise(const QByteArray &bytes)
{
    KCacheIndex index;
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);
    stream >> index;
    // A stream that ends early or is malformed leaves another status, and the partly filled index
    // is then dropped whole.
    return stream.status() == QDataStream::Ok ? std::make_optional(index) : std::nullopt;
}

struct Batch
{
    QByteArray bytes;
    KCacheIndex records;
};

// `offset` is where the batch will start in the file. With 100 and two values of 20 and 30 bytes,
// the records begin at 100 and 120, and a third would begin at 150.
Batch layOut(const QStringList &keys, const QVariantHash &values, qint64 offset)
{
    Batch batch;
    for (const QString &key : keys) {
        const QByteArray bytes = tavorin::cachevalue::write(values.value(key));
        // Such a value stays in this process's memory. In the file it would only make each reader rebuild it.
        if (!tavorin::cachevalue::isReadable(bytes))
            continue;
        // A key that is listed twice has its bytes laid out twice, and the later record replaces
        // the earlier one. Both hold the same value, as `values` has one for each key.
        batch.records.insert(key, {offset + batch.bytes.size(), bytes.size(), KCacheFile::checksum(asBytes(bytes))});
        batch.bytes += bytes;
    }
    return batch;
}

} // namespace

KCacheEngineKeysStorage::KCacheEngineKeysStorage(QString path)
    : m_path(std::move(path))
{
}

bool KCacheEngineKeysStorage::isChanged() const
{
    // An empty optional is unequal to every stamp, which gives true before the first snapshot().
    return m_snapshot != FileStamp::of(toPath(m_path));
}

void KCacheEngineKeysStorage::snapshot()
{
    m_snapshot = FileStamp::of(toPath(m_path));
}

std::optional<KCacheIndex> KCacheEngineKeysStorage::read() const
{
    const std::optional<QByteArray> bytes = tavorin::platform::readFile(m_path);
    if (!bytes)
        return std::nullopt;
    // KCacheEngine::open() creates the file empty. Given to deserialise(), it would count as
    // damaged and force a rebuild.
    return bytes->isEmpty() ? KCacheIndex() : deserialise(*bytes);
}

bool KCacheEngineKeysStorage::write(const KCacheIndex &index) const
{
    return tavorin::platform::replaceFile(m_path, serialise(index), tavorin::platform::kPrivateFile);
}

KCacheEngineValuesStorage::KCacheEngineValuesStorage(QString path)
    : m_path(std::move(path))
{
}

void KCacheEngineValuesStorage::snapshot()
{
    m_snapshot = MappedFile::open(toPath(m_path));
}

std::optional<QVariant> KCacheEngineValuesStorage::read(const KCacheRecord &record,
                                                        tavorin::cachevalue::Refusal *refusal) const
{
    const auto damaged = [refusal] {
        if (refusal)
            *refusal = tavorin::cachevalue::Refusal::Damaged;
        return std::nullopt;
    };
    // The upper bound keeps the cast to `int` below from cutting the length. A negative length
    // passes here and is left to the reader's bounds.
    if (!m_snapshot || record.length > std::numeric_limits<int>::max())
        return damaged();

    // A negative offset or length turns into one that is far too large.
    tavorin::ByteReader reader(m_snapshot->bytes(), static_cast<quint64>(record.offset));
    const tavorin::Bytes bytes = reader.readBytes(static_cast<quint64>(record.length));
    if (!reader.ok() || KCacheFile::checksum(bytes) != record.checksum)
        return damaged();
    // The array borrows the mapped bytes without a copy, so it must not outlive the snapshot.
    return tavorin::cachevalue::read(
        QByteArray::fromRawData(tavorin::asChars(bytes).data(), static_cast<int>(bytes.size())), refusal);
}

std::optional<KCacheIndex> KCacheEngineValuesStorage::append(const QStringList &keys, const QVariantHash &values) const
{
    std::optional<File> file = File::open(toPath(m_path), File::Mode::Append, tavorin::platform::kPrivateFile);
    // Measured before the write, the end becomes the offset of the first record. That holds only
    // while nobody else appends, so KCacheEngine calls this under its exclusive lock.
    const std::optional<std::uint64_t> end = file ? file->size() : std::nullopt;
    if (!end)
        return std::nullopt;

    const Batch batch = layOut(keys, values, static_cast<qint64>(*end));
    // Bytes of a write that failed halfway may stay at the end of the file, but no record names
    // them, and the next call measures the end anew.
    if (!file->write(asBytes(batch.bytes)) || !file->close())
        return std::nullopt;
    return batch.records;
}

std::optional<KCacheIndex> KCacheEngineValuesStorage::replace(const QVariantHash &values) const
{
    const Batch batch = layOut(values.keys(), values, 0);
    if (!tavorin::platform::replaceFile(m_path, batch.bytes, tavorin::platform::kPrivateFile))
        return std::nullopt;
    return batch.records;
}
