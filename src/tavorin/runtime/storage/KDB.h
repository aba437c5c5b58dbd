#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/storage/KDBQuery.h>

#include <QString>
#include <QStringList>

#include <memory>

class KSQLite3DB;

namespace tavorin {

/// One SQLite database file, used by one thread at a time. Other connections and processes may share the file; a
/// statement waits up to a minute for their locks.
///
/// Table names, column lists, values and conditions are pieces of SQL and go into the statement as they are. Pass every
/// text from outside through `toSQLSafeStr` and put it between single quotes. An empty condition matches all rows.
///
/// Nothing throws: a failure is a false answer and a warning in the log. While no file is open, the answer is false
/// without a warning. A failed write is tried once more, unless its text holds several statements.
class TAVORIN_EXPORT KDB
{
public:
    KDB();
    ~KDB();
    Q_DISABLE_COPY_MOVE(KDB)

    /// Opens or creates the file. With `rebuildIfDamaged`, a file that is corrupt or no database is replaced by an
    /// empty database; without it such a file opens, and its statements fail.
    bool open(const QString &path, bool rebuildIfDamaged = false);
    /// Closes the file; the object may open another.
    void close();

    /// Copies the database over the one at `destPath`, which is left alone if this one fails its integrity check.
    bool backup(const QString &destPath);

    /// `text` with every single quote doubled.
    [[nodiscard]] static QString toSQLSafeStr(const QString &text);

    /// Runs a query; `query` then walks its rows.
    bool execQuery(const QString &sql, KDBQuery &query);
    /// Runs statements that answer no rows.
    bool execDML(const QString &sql);

    /// The answer says whether the question could be asked, and `exists` answers it. `field` ignores case.
    ///@{
    bool isTableExist(const QString &table, bool &exists);
    bool isFieldExists(const QString &table, const QString &field, bool &exists);
    ///@}

    /// Counts the rows that match `cond` into `count`.
    bool getCount(const QString &table, int &count, const QString &cond = {});

    /// `extra` follows the condition, for example "ORDER BY name". `getItem` finds at most one row.
    ///@{
    bool getItems(const QString &table, KDBQuery &query, const QString &cond = {}, const QString &extra = {});
    bool getItem(const QString &table, KDBQuery &query, const QString &cond = {}, const QString &extra = {});
    ///@}

    /// CREATE TABLE with the column definitions of `columns`.
    bool createTable(const QString &table, const QString &columns);
    /// DROP TABLE.
    bool dropTable(const QString &table);

    /// True at once if the table has the column. `defaultValue` is SQL in UTF-8, or null for none.
    bool addFieldToTable(const QString &table, const QString &field, const QString &type,
                         const char *defaultValue = nullptr);

    /// Adds one row: `values` for `columns`, both comma-separated SQL.
    bool insertItem(const QString &table, const QString &columns, const QString &values);
    /// As insertItem(), but a row that breaks a constraint is left out without a failure.
    bool insertOrIgnoreItem(const QString &table, const QString &columns, const QString &values);
    /// As insertItem(), but a row that breaks a constraint replaces the one that it clashes with.
    bool replaceItem(const QString &table, const QString &columns, const QString &values);

    /// Each of `rows` is a list of values; all go into one statement. False if there are none.
    ///@{
    bool insertItems(const QString &table, const QString &columns, const QStringList &rows);
    bool insertOrIgnoreItems(const QString &table, const QString &columns, const QStringList &rows);
    ///@}

    /// True also when no row matches.
    bool updateItem(const QString &table, const QString &assignments, const QString &cond);
    /// Deletes the rows that match `cond`; true also when none does.
    bool deleteItem(const QString &table, const QString &cond);

    /// Begins a transaction; a failure is only logged.
    void beginTransaction();
    /// Commits the transaction; a failure is only logged.
    void endTransaction();

protected:
    /// 0, or SQLite's error code.
    int _open(const QString &path);
    /// Whether the open file is damaged or no database, as SQLite tells on its first read.
    bool _isNeedRebuildDB();
    /// Closes and deletes the file, then opens an empty database in its place.
    bool _reBuildDB(const QString &path);
    /// One attempt of execDML().
    bool _tryExecDML(const QString &sql);

private:
    const std::unique_ptr<KSQLite3DB> m_connection;
    bool m_opened = false;
};

} // namespace tavorin
