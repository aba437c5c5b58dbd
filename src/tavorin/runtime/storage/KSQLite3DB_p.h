#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/storage/KSQLite3Query_p.h>

#include <initializer_list>
#include <memory>

struct sqlite3;

/// Owns one SQLite connection, for one thread at a time. Texts are UTF-8, except the path of `open`. What is not
/// `noexcept` throws every failure as a `KSQLite3Exception`.
class TAVORIN_AUTOTEST_EXPORT KSQLite3DB
{
public:
    /// The values of a statement's "?" marks, in order.
    using Parameters = std::initializer_list<const char *>;

    /// Opens or creates the file, in place of the one that was open. A statement waits up to a minute for the lock of
    /// another connection.
    void open(const char16_t *path);
    void close() noexcept;

    /// Runs every statement of the text, up to the first that fails. Answers the number of rows last changed.
    int execDML(const char *sql);

    /// Runs the first statement of the text up to its first row.
    [[nodiscard]] KSQLite3Query execQuery(const char *sql, Parameters parameters = {});

    /// The first column of the first row.
    [[nodiscard]] int execScalar(const char *sql, Parameters parameters = {});

    [[nodiscard]] bool tableExists(const char *name);

    /// Prepares the first statement of the text. It prepares itself again when another connection changes the schema.
    [[nodiscard]] KSQLite3Query::Statement compile(const char *sql);

    /// Whether nothing follows the first statement of the text. False where that cannot be told.
    [[nodiscard]] bool isSingleStatement(const char *sql) noexcept;

    /// Replaces the content of the database at `destinationPath` with a copy of this one. If this one fails its
    /// integrity check, the destination is not touched.
    [[nodiscard]] bool backup(const char *destinationPath) noexcept;

private:
    struct TAVORIN_AUTOTEST_EXPORT Closer
    {
        void operator()(sqlite3 *connection) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    [[nodiscard]] sqlite3 *connection() const;
    [[nodiscard]] bool isIntact() noexcept;

    Connection m_connection;
};
