#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/storage/KDB.h>

#include <QString>

namespace tavorin {

/// The key/value storage of web pages, in one database file that several processes may share. Keys ignore the case of
/// ASCII letters. Each value carries a stamp, a text that the writer chooses.
///
/// Every operation answers false for an empty key, before `init`, and when the database fails. For one thread at a
/// time.
class TAVORIN_EXPORT KxLocalStorage
{
public:
    /// Opens the file and makes the table if it is missing. An empty path does nothing. A damaged file is kept.
    /// The file and its journals are the user's alone: a new one is made so, and one that is readable by others is
    /// closed to them. The folder is the caller's, and is neither made nor changed.
    void init(const QString &dbPath);
    /// Closes the file; every operation then answers false until the next init().
    void unInit();

    /// Adds the key, or replaces its value and stamp. A key keeps the spelling that it was first added with.
    bool webStorageAdd(const QString &key, const QString &value, const QString &stamp);

    /// Replaces the value and the stamp. For an absent key it stores nothing and still answers true.
    bool webStorageSet(const QString &key, const QString &value, const QString &stamp);

    /// True also for an absent key.
    bool webStorageDel(const QString &key);

    /// For an absent key it answers true with both texts empty. A value ends before its first U+0000.
    bool webStorageGet(const QString &key, QString &value, QString &stamp);

    /// The database beneath, for its owner's own tables.
    [[nodiscard]] KDB *db() { return &m_db; }

private:
    KDB m_db;
};

} // namespace tavorin
