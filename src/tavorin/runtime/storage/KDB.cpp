#include "KDB.h"

#include <tavorin/runtime/storage/DbFailure_p.h>
#include <tavorin/runtime/storage/KSQLite3DB_p.h>

#include <QFile>

#include <sqlite3.h>

namespace tavorin {
namespace {

constexpr int kTableInfoNameColumn = 1;

constexpr QStringView kInsert = u"INSERT";
constexpr QStringView kInsertOrIgnore = u"INSERT OR IGNORE";
constexpr QStringView kReplace = u"REPLACE";

bool meansDamage(int code)
{
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

QStringView conditionOrAll(const QString &cond)
{
    return cond.isEmpty() ? QStringView(u"1") : QStringView(cond);
}

QString insertion(QStringView verb, const QString &table, const QString &columns, const QStringList &rows)
{
    return QStringLiteral("%1 INTO %2 (%3) VALUES (%4)").arg(verb, table, columns, rows.join(u"),("));
}

} // namespace

KDB::KDB()
    : m_connection(std::make_unique<KSQLite3DB>())
{
}

KDB::~KDB() = default;

bool KDB::open(const QString &path, bool rebuildIfDamaged)
{
    const int code = _open(path);
    const bool rebuild = rebuildIfDamaged && (code == SQLITE_OK ? _isNeedRebuildDB() : meansDamage(code));
    m_opened = rebuild ? _reBuildDB(path) : code == SQLITE_OK;
    return m_opened;
}

void KDB::close()
{
    m_connection->close();
    m_opened = false;
}

int KDB::_open(const QString &path)
{
    try {
        m_connection->open(path.toStdU16String().c_str());
        return SQLITE_OK;
    } catch (const KSQLite3Exception &failure) {
        dbfailure::report("KDB::init", failure);
        return failure.errorCode();
    }
}

bool KDB::_isNeedRebuildDB()
{
    try {
        // Opening reads nothing. Any question makes SQLite look at the file.
        std::ignore = m_connection->tableExists("test");
        return false;
    } catch (const KSQLite3Exception &failure) {
        return meansDamage(failure.errorCode());
    }
}

bool KDB::_reBuildDB(const QString &path)
{
    m_connection->close();
    return QFile::remove(path) && _open(path) == SQLITE_OK;
}

bool KDB::backup(const QString &destPath)
{
    return !destPath.isEmpty() && m_connection->backup(destPath.toUtf8().constData());
}

QString KDB::toSQLSafeStr(const QString &text)
{
    return QString(text).replace(u'\'', QLatin1String("''"));
}

bool KDB::execQuery(const QString &sql, KDBQuery &query)
{
    const auto run = [&] { query = KDBQuery(m_connection->execQuery(sql.toUtf8().constData())); };
    return m_opened && dbfailure::attempt("KDB::execQuery", run);
}

bool KDB::execDML(const QString &sql)
{
    // Of several statements, those before the failed one have taken effect and must not run twice.
    return _tryExecDML(sql) || (m_connection->isSingleStatement(sql.toUtf8().constData()) && _tryExecDML(sql));
}

bool KDB::_tryExecDML(const QString &sql)
{
    return m_opened && dbfailure::attempt("KDB::_tryExecDML", [&] { m_connection->execDML(sql.toUtf8().constData()); });
}

bool KDB::isTableExist(const QString &table, bool &exists)
{
    if (!m_opened)
        return false;
    exists = false;
    return dbfailure::attempt("KDB::isTableExist",
                              [&] { exists = m_connection->tableExists(table.toUtf8().constData()); });
}

bool KDB::isFieldExists(const QString &table, const QString &field, bool &exists)
{
    if (!m_opened)
        return false;
    exists = false;
    KDBQuery columns;
    if (!execQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table), columns))
        return false;
    while (!columns.eof()) {
        exists = columns.getStringField(kTableInfoNameColumn).compare(field, Qt::CaseInsensitive) == 0;
        if (exists)
            break;
        if (!columns.nextRow())
            return false;
    }
    return true;
}

bool KDB::getCount(const QString &table, int &count, const QString &cond)
{
    KDBQuery query;
    if (!execQuery(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, conditionOrAll(cond)), query))
        return false;
    count = query.eof() ? 0 : query.getIntField(0, -1);
    return true;
}

bool KDB::getItems(const QString &table, KDBQuery &query, const QString &cond, const QString &extra)
{
    return execQuery(QStringLiteral("SELECT * FROM %1 WHERE %2 %3").arg(table, conditionOrAll(cond), extra), query);
}

bool KDB::getItem(const QString &table, KDBQuery &query, const QString &cond, const QString &extra)
{
    return getItems(table, query, cond, QStringLiteral(" %1 LIMIT 1").arg(extra));
}

bool KDB::createTable(const QString &table, const QString &columns)
{
    return execDML(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns));
}

bool KDB::dropTable(const QString &table)
{
    return execDML(QStringLiteral("DROP TABLE %1").arg(table));
}

bool KDB::addFieldToTable(const QString &table, const QString &field, const QString &type, const char *defaultValue)
{
    bool exists = false;
    if (!isFieldExists(table, field, exists))
        return false;
    if (exists)
        return true;
    QString sql = QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, field, type);
    if (defaultValue)
        sql += QLatin1String(" DEFAULT ") + QString::fromUtf8(defaultValue);
    return execDML(sql);
}

bool KDB::insertItem(const QString &table, const QString &columns, const QString &values)
{
    return insertItems(table, columns, {values});
}

bool KDB::insertOrIgnoreItem(const QString &table, const QString &columns, const QString &values)
{
    return insertOrIgnoreItems(table, columns, {values});
}

bool KDB::replaceItem(const QString &table, const QString &columns, const QString &values)
{
    return execDML(insertion(kReplace, table, columns, {values}));
}

bool KDB::insertItems(const QString &table, const QString &columns, const QStringList &rows)
{
    return !rows.isEmpty() && execDML(insertion(kInsert, table, columns, rows));
}

bool KDB::insertOrIgnoreItems(const QString &table, const QString &columns, const QStringList &rows)
{
    return !rows.isEmpty() && execDML(insertion(kInsertOrIgnore, table, columns, rows));
}

bool KDB::updateItem(const QString &table, const QString &assignments, const QString &cond)
{
    return execDML(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments, conditionOrAll(cond)));
}

bool KDB::deleteItem(const QString &table, const QString &cond)
{
    return execDML(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, conditionOrAll(cond)));
}

void KDB::beginTransaction()
{
    execDML(QStringLiteral("BEGIN TRANSACTION;"));
}

void KDB::endTransaction()
{
    execDML(QStringLiteral("COMMIT TRANSACTION;"));
}

} // namespace tavorin
