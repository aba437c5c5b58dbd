#pragma once

#include <tavorin/runtime/cache/KCacheEngineStorage_p.h>

#include <QObject>
#include <QStringList>

#include <memory>

/// The key/value cache of one source id in one process.
///
/// Processes share its two files under one read/write lock, which is never waited for: who does not get it tries again
/// with a later store. Values are read without the lock, from the mapping that was made along with the index.
class KCacheEngine : public QObject
{
public:
    /// Null when the files can be neither made nor opened for writing.
    [[nodiscard]] static std::unique_ptr<KCacheEngine> open(unsigned int id);
    /// Writes what is queued.
    ~KCacheEngine() override;

    [[nodiscard]] std::optional<QVariant> fetch(const QString &key);
    void setValue(const QString &key, const QVariant &value);

    bool event(QEvent *event) override;

private:
    KCacheEngine(const QString &keysPath, const QString &valuesPath);

    [[nodiscard]] QString lockName() const;
    void load();
    void flush();

    // For the holder of the lock.
    void loadIndex();
    void writeQueue();
    void snapshot();

    KCacheEngineKeysStorage m_keysFile;
    KCacheEngineValuesStorage m_valuesFile;
    KCacheIndex m_index;
    /// Every value that this process has read or stored.
    QVariantHash m_values;
    /// The keys that wait to be written, in the order of their stores.
    QStringList m_queue;
    /// The stores since the queue was last empty.
    int m_storeCount = 0;
    bool m_flushPosted = false;
    /// Damage was seen, so the next write starts both files anew from m_values.
    bool m_needsRebuild = false;
};
