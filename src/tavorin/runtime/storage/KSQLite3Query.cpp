#include "KSQLite3Query_p.h"

#include <tavorin/runtime/storage/KSQLite3Exception_p.h>

#include <QByteArray>

#include <sqlite3.h>

void KSQLite3Query::Finalizer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

KSQLite3Query::KSQLite3Query(Statement statement)
    : m_statement(std::move(statement))
{
    nextRow();
}

sqlite3_stmt *KSQLite3Query::statement() const
{
    if (!m_statement)
        throw KSQLite3Exception(KSQLite3Exception::kWrapperError, "Null Virtual Machine pointer");
    return m_statement.get();
}

bool KSQLite3Query::eof() const
{
    return statement() && m_atEnd;
}

int KSQLite3Query::nextRow()
{
    // A step past the end would run the statement anew, with whatever it writes.
    if (eof())
        return SQLITE_DONE;
    const int code = sqlite3_step(statement());
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        const Statement failed = std::move(m_statement);
        throw KSQLite3Exception(code, sqlite3_errmsg(sqlite3_db_handle(failed.get())));
    }
    m_atEnd = code == SQLITE_DONE;
    return code;
}

void KSQLite3Query::finalize()
{
    if (!m_statement)
        return;
    const Statement finished = std::move(m_statement);
    if (const int code = sqlite3_reset(finished.get()); code != SQLITE_OK)
        throw KSQLite3Exception(code, sqlite3_errmsg(sqlite3_db_handle(finished.get())));
}

int KSQLite3Query::fieldCount() const
{
    return sqlite3_column_count(statement());
}

int KSQLite3Query::fieldIndex(const char *name) const
{
    for (int index = 0, count = fieldCount(); index < count; ++index) {
        if (qstrcmp(name, sqlite3_column_name(statement(), index)) == 0)
            return index;
    }
    throw KSQLite3Exception(KSQLite3Exception::kWrapperError, "Invalid field name requested");
}

int KSQLite3Query::fieldDataType(int index) const
{
    if (const int count = fieldCount(); index < 0 || index >= count)
        throw KSQLite3Exception(KSQLite3Exception::kWrapperError, "Invalid field index requested");
    return sqlite3_column_type(statement(), index);
}

int KSQLite3Query::getIntField(int index, int nullValue) const
{
    return fieldDataType(index) == SQLITE_NULL ? nullValue : sqlite3_column_int(statement(), index);
}

int KSQLite3Query::getIntField(const char *name, int nullValue) const
{
    return getIntField(fieldIndex(name), nullValue);
}

qint64 KSQLite3Query::getInt64Field(int index, qint64 nullValue) const
{
    return fieldDataType(index) == SQLITE_NULL ? nullValue : sqlite3_column_int64(statement(), index);
}

qint64 KSQLite3Query::getInt64Field(const char *name, qint64 nullValue) const
{
    return getInt64Field(fieldIndex(name), nullValue);
}

double KSQLite3Query::getFloatField(int index, double nullValue) const
{
    return fieldDataType(index) == SQLITE_NULL ? nullValue : sqlite3_column_double(statement(), index);
}

double KSQLite3Query::getFloatField(const char *name, double nullValue) const
{
    return getFloatField(fieldIndex(name), nullValue);
}

const char *KSQLite3Query::getStringField(int index, const char *nullValue) const
{
    if (fieldDataType(index) == SQLITE_NULL)
        return nullValue;
    return reinterpret_cast<const char *>(sqlite3_column_text(statement(), index));
}

const char *KSQLite3Query::getStringField(const char *name, const char *nullValue) const
{
    return getStringField(fieldIndex(name), nullValue);
}
