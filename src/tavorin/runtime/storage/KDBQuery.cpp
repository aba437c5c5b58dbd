#include "KDBQuery.h"

#include <tavorin/runtime/storage/DbFailure_p.h>
#include <tavorin/runtime/storage/KSQLite3Query_p.h>
#include <tavorin/runtime/storage/StoredText_p.h>

namespace tavorin {
namespace {

using dbfailure::Field;

bool isAtEnd(const KSQLite3Query &query)
{
    bool atEnd = true;
    dbfailure::attempt("KDBQuery::eof()", [&] { atEnd = query.eof(); });
    return atEnd;
}

/// What `read` makes of the field's position, or `nullValue` if there is no such row or column. A cursor without a
/// statement is a failure of the read, and is reported as one.
template<typename Value, typename Read>
Value fieldOr(const KSQLite3Query &query, const char *operation, const Field &field, Value nullValue, Read read)
{
    Value value = std::move(nullValue);
    const auto readField = [&] {
        if (!query.eof())
            value = read(field.index ? *field.index : query.fieldIndex(field.name.toUtf8().constData()));
    };
    dbfailure::attempt(operation, readField, field);
    return value;
}

int intField(const KSQLite3Query &query, const Field &field, int nullValue)
{
    return fieldOr(query, "KDBQuery::getIntField", field, nullValue,
                   [&](int index) { return query.getIntField(index, nullValue); });
}

qint64 int64Field(const KSQLite3Query &query, const Field &field, qint64 nullValue)
{
    return fieldOr(query, "KDBQuery::getInt64Field", field, nullValue,
                   [&](int index) { return query.getInt64Field(index, nullValue); });
}

double floatField(const KSQLite3Query &query, const Field &field, double nullValue)
{
    return fieldOr(query, "KDBQuery::getFloatField", field, nullValue,
                   [&](int index) { return query.getFloatField(index, nullValue); });
}

QString stringField(const KSQLite3Query &query, const Field &field, const QString &nullValue)
{
    return fieldOr(query, "KDBQuery::getStringField", field, nullValue, [&](int index) {
        const char *const text = query.getStringField(index, nullptr);
        return text ? storedText(text) : nullValue;
    });
}

} // namespace

KDBQuery::KDBQuery()
    : KDBQuery(KSQLite3Query())
{
}

KDBQuery::KDBQuery(KSQLite3Query &&query)
    : m_query(std::make_unique<KSQLite3Query>(std::move(query)))
{
}

KDBQuery::KDBQuery(const KDBQuery &other)
    : KDBQuery(std::move(*other.m_query))
{
}

KDBQuery &KDBQuery::operator=(const KDBQuery &other)
{
    *m_query = std::move(*other.m_query);
    return *this;
}

KDBQuery::~KDBQuery() = default;

bool KDBQuery::eof() const
{
    return isAtEnd(*m_query);
}

bool KDBQuery::nextRow()
{
    return dbfailure::attempt("KDBQuery::nextRow()", [this] { m_query->nextRow(); });
}

int KDBQuery::getIntField(int index, int nullValue) const
{
    return intField(*m_query, {index, {}}, nullValue);
}

int KDBQuery::getIntField(const QString &name, int nullValue) const
{
    return intField(*m_query, {{}, name}, nullValue);
}

qint64 KDBQuery::getInt64Field(int index, qint64 nullValue) const
{
    return int64Field(*m_query, {index, {}}, nullValue);
}

qint64 KDBQuery::getInt64Field(const QString &name, qint64 nullValue) const
{
    return int64Field(*m_query, {{}, name}, nullValue);
}

double KDBQuery::getFloatField(int index, double nullValue) const
{
    return floatField(*m_query, {index, {}}, nullValue);
}

double KDBQuery::getFloatField(const QString &name, double nullValue) const
{
    return floatField(*m_query, {{}, name}, nullValue);
}

QString KDBQuery::getStringField(int index, const QString &nullValue) const
{
    return stringField(*m_query, {index, {}}, nullValue);
}

QString KDBQuery::getStringField(const QString &name, const QString &nullValue) const
{
    return stringField(*m_query, {{}, name}, nullValue);
}

} // namespace tavorin
