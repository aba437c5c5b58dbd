#pragma once

#include <tavorin/Export.h>

#include <QString>

#include <memory>

class KSQLite3Query;

namespace tavorin {

/// A cursor over the rows that `KDB` found. Until it reaches its end or is destroyed it holds a read lock on the file,
/// for which writers of other connections wait. Nothing throws; a failure is logged as a warning.
class TAVORIN_EXPORT KDBQuery
{
public:
    /// A cursor without rows: eof() at once.
    KDBQuery();
    /// Takes over SQLite's cursor.
    explicit KDBQuery(KSQLite3Query &&query);
    ~KDBQuery();

    /// A cursor has one owner, so these hand it over and leave `other` without one. Hosts pass cursors by value.
    ///@{
    KDBQuery(const KDBQuery &other);
    KDBQuery &operator=(const KDBQuery &other);
    ///@}

    /// True when there is no current row.
    [[nodiscard]] bool eof() const;

    /// False only on a failure: reaching the end is none.
    bool nextRow();

    /// A column of the current row, by its position from 0 or by its exact name. The answer is `nullValue` for NULL,
    /// at the end, and for a column that does not exist.
    ///@{
    [[nodiscard]] int getIntField(int index, int nullValue = 0) const;
    [[nodiscard]] int getIntField(const QString &name, int nullValue = 0) const;
    [[nodiscard]] qint64 getInt64Field(int index, qint64 nullValue = 0) const;
    [[nodiscard]] qint64 getInt64Field(const QString &name, qint64 nullValue = 0) const;
    [[nodiscard]] double getFloatField(int index, double nullValue = 0) const;
    [[nodiscard]] double getFloatField(const QString &name, double nullValue = 0) const;
    [[nodiscard]] QString getStringField(int index, const QString &nullValue = {}) const;
    [[nodiscard]] QString getStringField(const QString &name, const QString &nullValue = {}) const;
    ///@}

private:
    const std::unique_ptr<KSQLite3Query> m_query;
};

} // namespace tavorin
