#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/runtime/cache/CacheFileData.h>
#include <tavorin/runtime/cache/MergedFormat_p.h>

#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QStringList>

/// One merged cache file: the bytes of many small files, named by their paths. It takes in the files that it is asked
/// for, and is written back when the application is about to quit. It never looks at a source file again.
///
/// Bytes that it has handed out stay valid as long as the object, also when their entry is removed.
class TAVORIN_AUTOTEST_EXPORT KCacheFile : public QObject
{
    Q_OBJECT

public:
    KCacheFile(QString path, QObject *parent);

    /// Loads the file; call it once, before anything else. False, with no entries, when it is missing or unusable.
    [[nodiscard]] bool parseCacheFile();

    /// The entry's bytes. One that is missing or damaged is read from disk and added. Empty when that cannot be done:
    /// the file is unreadable, empty or too large, or its name is too long.
    [[nodiscard]] CacheFileData getFileContent(const QString &name);
    /// False when there is no such entry.
    bool removeFile(const QString &name);

    /// The checksum of both caches: Adler-32, but with both sums starting at 0.
    [[nodiscard]] static std::uint32_t checksum(tavorin::Bytes data);
    /// The checksum in files that were written on a processor without SSSE3: CRC-32 without the final complement.
    /// We read such entries as damaged, and replace them.
    [[nodiscard]] static std::uint32_t crcChecksum(tavorin::Bytes data);

private Q_SLOTS:
    void onAppQuit();
    void updateCRC(const int &checksum, const QString &name);

private:
    enum class Check {
        Unverified, ///< As loaded. It is verified on first use, so a start pays only for what it reads.
        Pending, ///< As added: the checksum is still being computed.
        Good,
        Bad,
    };

    struct Entry : tavorin::mergedformat::Entry
    {
        /// Finishes an outstanding check.
        [[nodiscard]] bool isIntact();

        Check check = Check::Unverified;
    };

    [[nodiscard]] CacheFileData addFile(const QString &name);
    void addCRCTask(const QByteArray &content, const QString &name);
    [[nodiscard]] bool writeBack();

    const QString m_path;
    QHash<QString, Entry> m_entries;
    QStringList m_order;
    bool m_changed = false;

    // What the entries point into.
    std::optional<tavorin::platform::MappedFile> m_loaded;
    QByteArrayList m_added;
};
