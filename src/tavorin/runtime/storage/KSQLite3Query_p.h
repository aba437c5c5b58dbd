#pragma once

#include <tavorin/Export.h>

#include <QtGlobal>

#include <memory>

struct sqlite3_stmt;

/// Owns one prepared statement and walks its rows. Every failure is thrown as a `KSQLite3Exception`, also the use of a
/// query that has no statement: a new one, a moved-from one, or one whose step has failed.
class TAVORIN_AUTOTEST_EXPORT KSQLite3Query
{
public:
    struct TAVORIN_AUTOTEST_EXPORT Finalizer
    {
        void operator()(sqlite3_stmt *statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    KSQLite3Query() = default;

    /// Takes the first step.
    explicit KSQLite3Query(Statement statement);

    [[nodiscard]] bool eof() const;

    /// Answers SQLITE_ROW or SQLITE_DONE.
    int nextRow();

    /// Lets go of the statement, and so of its lock on the file, before the query ends.
    void finalize();

    /// The position of the first column with exactly this name.
    [[nodiscard]] int fieldIndex(const char *name) const;

    /// SQLite's storage class of the column in the current row.
    [[nodiscard]] int fieldDataType(int index) const;

    /// A column, given by its position or its name, of the current row; `nullValue` if it holds NULL.
    [[nodiscard]] int getIntField(int index, int nullValue) const;
    [[nodiscard]] int getIntField(const char *name, int nullValue) const;
    [[nodiscard]] qint64 getInt64Field(int index, qint64 nullValue) const;
    [[nodiscard]] qint64 getInt64Field(const char *name, qint64 nullValue) const;
    [[nodiscard]] double getFloatField(int index, double nullValue) const;
    [[nodiscard]] double getFloatField(const char *name, double nullValue) const;

    /// UTF-8, valid until the next step.
    [[nodiscard]] const char *getStringField(int index, const char *nullValue) const;
    [[nodiscard]] const char *getStringField(const char *name, const char *nullValue) const;

    [[nodiscard]] int fieldCount() const;

private:
    [[nodiscard]] sqlite3_stmt *statement() const;

    Statement m_statement;
    bool m_atEnd = false;
};
