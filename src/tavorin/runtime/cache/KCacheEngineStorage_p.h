#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/FileStamp.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/runtime/cache/CacheValue_p.h>

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

/// Where a value lies in the values file.
struct KCacheRecord
{
    qint64 offset = 0;
    qint64 length = 0;
    quint32 checksum = 0;
};

using KCacheIndex = QHash<QString, KCacheRecord>;

/// The file "<id>.keys": a KCacheIndex as QDataStream writes it. It is only ever replaced whole.
class TAVORIN_AUTOTEST_EXPORT KCacheEngineKeysStorage
{
public:
    explicit KCacheEngineKeysStorage(QString path);

    [[nodiscard]] const QString &filePath() const { return m_path; }

    /// Whether the file is another than at the last snapshot(). True before the first.
    [[nodiscard]] bool isChanged() const;
    void snapshot();

    /// Nothing when the file is damaged or has gone. An empty file holds an empty index.
    [[nodiscard]] std::optional<KCacheIndex> read() const;
    [[nodiscard]] bool write(const KCacheIndex &index) const;

private:
    QString m_path;
    std::optional<tavorin::platform::FileStamp> m_snapshot;
};

/// The file "<id>.values": serialised values, back to back. It grows or is replaced, and never shrinks: a process that
/// has it mapped would be killed for reading past its new end.
class TAVORIN_AUTOTEST_EXPORT KCacheEngineValuesStorage
{
public:
    explicit KCacheEngineValuesStorage(QString path);

    /// Maps the file as it is now.
    void snapshot();

    /// Nothing when the record lies outside the snapshot, its bytes are damaged, or they hold what this thread may not
    /// read; `refusal`, when given, then tells which of these, as tavorin::cachevalue::read() does.
    [[nodiscard]] std::optional<QVariant> read(const KCacheRecord &record,
                                               tavorin::cachevalue::Refusal *refusal = nullptr) const;

    /// Adds the `values` of `keys` to the file, and answers where they lie. Nothing when the write fails. A value that
    /// read() would not take back, as one of a type that it does not read, is left out.
    [[nodiscard]] std::optional<KCacheIndex> append(const QStringList &keys, const QVariantHash &values) const;
    /// As append(), into a new file that holds only `values`.
    [[nodiscard]] std::optional<KCacheIndex> replace(const QVariantHash &values) const;

private:
    QString m_path;
    std::optional<tavorin::platform::MappedFile> m_snapshot;
};
