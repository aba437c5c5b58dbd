#include "KSQLite3DB_p.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/storage/KSQLite3Exception_p.h>

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <string_view>
#include <tuple>

namespace {

constexpr int kBusyTimeoutMs = 60'000;
constexpr int kUpToZeroByte = -1;
constexpr int kAllPages = -1;

constexpr char kInMemory[] = ":memory:";
constexpr char kUriScheme[] = "file:";

/// SQLite makes a missing database readable by all, and its journals take the mode of the database. What a program
/// keeps in a database is the user's alone.
void createPrivately(const QString &path)
{
    // An empty name stands for a temporary database, which is not this file.
    if (path.isEmpty() || path == QLatin1String(kInMemory) || path.startsWith(QLatin1String(kUriScheme)))
        return;
    using tavorin::platform::File;
    std::ignore = File::open(tavorin::platform::toPath(path), File::Mode::CreateNew, tavorin::platform::kPrivateFile);
}

bool holdsNoStatement(std::string_view text)
{
    return text.find_first_not_of("; \t\r\n") == std::string_view::npos;
}

} // namespace

void KSQLite3DB::Closer::operator()(sqlite3 *connection) const
{
    // Unlike the plain close, this one does not refuse and leak while a query is left: the last query finishes it.
    sqlite3_close_v2(connection);
}

sqlite3 *KSQLite3DB::connection() const
{
    if (!m_connection)
        throw KSQLite3Exception(KSQLite3Exception::kWrapperError, "Database not open");
    return m_connection.get();
}

void KSQLite3DB::open(const char16_t *path)
{
    close();
    createPrivately(QString::fromUtf16(path));
    sqlite3 *handle = nullptr;
    const int code = sqlite3_open16(path, &handle);
    Connection opened(handle);
    if (code != SQLITE_OK)
        throw KSQLite3Exception(code, sqlite3_errmsg(handle));
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    m_connection = std::move(opened);
}

void KSQLite3DB::close() noexcept
{
    m_connection.reset();
}

int KSQLite3DB::execDML(const char *sql)
{
    if (const int code = sqlite3_exec(connection(), sql, nullptr, nullptr, nullptr); code != SQLITE_OK)
        throw KSQLite3Exception(code, sqlite3_errmsg(connection()));
    return sqlite3_changes(connection());
}

KSQLite3Query KSQLite3DB::execQuery(const char *sql, Parameters parameters)
{
    KSQLite3Query::Statement statement = compile(sql);
    int position = 0;
    for (const char *parameter : parameters) {
        const int code = sqlite3_bind_text(statement.get(), ++position, parameter, kUpToZeroByte, SQLITE_TRANSIENT);
        if (code != SQLITE_OK)
            throw KSQLite3Exception(code, sqlite3_errmsg(connection()));
    }
    return KSQLite3Query(std::move(statement));
}

int KSQLite3DB::execScalar(const char *sql, Parameters parameters)
{
    const KSQLite3Query query = execQuery(sql, parameters);
    if (query.eof() || query.fieldCount() == 0)
        throw KSQLite3Exception(KSQLite3Exception::kWrapperError, "Invalid scalar query");
    return query.getIntField(0, 0);
}

bool KSQLite3DB::tableExists(const char *name)
{
    return execScalar("select count(*) from sqlite_master where type='table' and name=?", {name}) > 0;
}

KSQLite3Query::Statement KSQLite3DB::compile(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (const int code = sqlite3_prepare_v2(connection(), sql, kUpToZeroByte, &statement, nullptr); code != SQLITE_OK)
        throw KSQLite3Exception(code, nullptr);
    return KSQLite3Query::Statement(statement);
}

bool KSQLite3DB::isSingleStatement(const char *sql) noexcept
{
    const std::string_view text(sql);
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos || holdsNoStatement(text.substr(semicolon)))
        return true;

    // The semicolon may stand in a literal, a comment or a trigger, which only SQLite's parser can tell.
    sqlite3_stmt *first = nullptr;
    const char *rest = nullptr;
    const bool parsed =
        m_connection && sqlite3_prepare_v2(m_connection.get(), sql, kUpToZeroByte, &first, &rest) == SQLITE_OK;
    sqlite3_finalize(first);
    return parsed && holdsNoStatement(rest);
}

bool KSQLite3DB::isIntact() noexcept
{
    try {
        for (KSQLite3Query findings = execQuery("PRAGMA integrity_check"); !findings.eof(); findings.nextRow()) {
            if (qstrcmp(findings.getStringField(0, "ok"), "ok") != 0)
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool KSQLite3DB::backup(const char *destinationPath) noexcept
{
    if (!isIntact())
        return false;
    createPrivately(QString::fromUtf8(destinationPath));
    sqlite3 *handle = nullptr;
    const int code = sqlite3_open(destinationPath, &handle);
    const Connection destination(handle);
    if (code != SQLITE_OK)
        return false;
    sqlite3_backup *const copy = sqlite3_backup_init(destination.get(), "main", m_connection.get(), "main");
    if (!copy)
        return false;
    const bool complete = sqlite3_backup_step(copy, kAllPages) == SQLITE_DONE;
    return sqlite3_backup_finish(copy) == SQLITE_OK && complete;
}
