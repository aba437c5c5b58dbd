#include "KxLocalStorage.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/storage/StoredText_p.h>

namespace tavorin {
namespace {

QString table()
{
    return QStringLiteral("localstorage_hex_v0");
}

QString keyIs(const QString &key)
{
    return QStringLiteral("key='%1'").arg(KDB::toSQLSafeStr(key));
}

QString toHex(const QString &value)
{
    return QString::fromLatin1(value.toUtf8().toHex());
}

QString fromHex(const QString &hex)
{
    return storedText(QByteArray::fromHex(hex.toLatin1()).constData());
}

/// Earlier versions left the store readable by all. A journal that is left over keeps the mode it was made with.
void closeToOthers(const QString &dbPath)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        platform::makeOwnFilePrivate(platform::toPath(dbPath + QLatin1String(suffix)));
}

} // namespace

void KxLocalStorage::init(const QString &dbPath)
{
    if (dbPath.isEmpty())
        return;
    closeToOthers(dbPath);
    bool exists = false;
    if (!m_db.open(dbPath, /*rebuildIfDamaged=*/false) || !m_db.isTableExist(table(), exists))
        return;
    if (!exists) {
        m_db.createTable(table(),
                         QStringLiteral("key TEXT PRIMARY KEY COLLATE NOCASE NOT NULL, "
                                        "value TEXT NOT NULL , stamp TEXT NOT NULL"));
    }
}

void KxLocalStorage::unInit()
{
    m_db.close();
}

bool KxLocalStorage::webStorageAdd(const QString &key, const QString &value, const QString &stamp)
{
    // One statement, so that no other process can add the key between a look-up and the insertion.
    const QString upsert = QStringLiteral("INSERT INTO %1 (key,value,stamp) VALUES ('%2','%3','%4') "
                                          "ON CONFLICT (key) DO UPDATE SET value=excluded.value,stamp=excluded.stamp");
    return !key.isEmpty()
        && m_db.execDML(upsert.arg(table(), KDB::toSQLSafeStr(key), toHex(value), KDB::toSQLSafeStr(stamp)));
}

bool KxLocalStorage::webStorageSet(const QString &key, const QString &value, const QString &stamp)
{
    const QString assignments = QStringLiteral("value='%1',stamp='%2'").arg(toHex(value), KDB::toSQLSafeStr(stamp));
    return !key.isEmpty() && m_db.updateItem(table(), assignments, keyIs(key));
}

bool KxLocalStorage::webStorageDel(const QString &key)
{
    return !key.isEmpty() && m_db.deleteItem(table(), keyIs(key));
}

bool KxLocalStorage::webStorageGet(const QString &key, QString &value, QString &stamp)
{
    KDBQuery row;
    if (key.isEmpty() || !m_db.getItem(table(), row, keyIs(key)))
        return false;
    value = fromHex(row.getStringField(QStringLiteral("value")));
    stamp = row.getStringField(QStringLiteral("stamp"));
    return true;
}

} // namespace tavorin
