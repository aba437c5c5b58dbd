/*
 * Wraps one SQLite connection, its compiled statements and the stepping through their rows. Result
 * codes pass through check() into one state that the connection shares with its queries. The first
 * failure is kept: after it no new statement is compiled and no query is stepped, so a series of
 * calls can be judged by the state at its end.
 */
#include "SqliteConnection_p.h"

#include <algorithm>

#include <sqlite3.h>

namespace tavorin::platform {
namespace {

SqliteConnection::State stateAfter(int resultCode)
{
    switch (resultCode) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return SqliteConnection::State::Good;
    case SQLITE_BUSY:
    // SQLite reports this one when it loses a race for the locks of a write-ahead log, so trying
    // again can help.
    case SQLITE_PROTOCOL:
        return SqliteConnection::State::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return SqliteConnection::State::Damaged;
    default:
        return SqliteConnection::State::Failed;
    }
}

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path &file, int busyTimeoutMs)
{
    sqlite3 *database = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is a failure. SQLITE_OPEN_NOMUTEX leaves it to the
    // callers that only one thread at a time uses the connection.
    const int resultCode =
        sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Taken over before the check, since a failed open usually leaves a handle that must be closed
    // too.
    m_database.reset(database);
    check(resultCode);
    if (m_state == State::Good)
        check(sqlite3_busy_timeout(database, busyTimeoutMs));
}

bool SqliteConnection::hasMoved() const
{
    int moved = 0;
    sqlite3_file_control(m_database.get(), nullptr, SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

void SqliteConnection::useWriteAheadLog()
{
    if (auto mode = query("PRAGMA journal_mode = WAL"); mode.next())
        m_hasWriteAheadLog = mode.text(0) == "wal";
    if (m_hasWriteAheadLog)
        execute("PRAGMA synchronous = NORMAL");
}

std::optional<SqliteConnection::CommitStamp> SqliteConnection::commitStamp() const
{
    if (!m_hasWriteAheadLog || m_state != State::Good)
        return std::nullopt;

    // The first region of the log's shared index starts with a header that changes with each
    // commit, so a stamp is had without running a query.
    constexpr int kIndexRegionSize = 32768;
    sqlite3_file *file = nullptr;
    volatile void *index = nullptr;
    sqlite3_file_control(m_database.get(), nullptr, SQLITE_FCNTL_FILE_POINTER, &file);
    // With `false` no region is created, so a missing one can give SQLITE_OK and a null pointer.
    if (file->pMethods->xShmMap(file, 0, kIndexRegionSize, false, &index) != SQLITE_OK || !index)
        return std::nullopt;
    file->pMethods->xShmBarrier(file);

    CommitStamp stamp;
    std::copy_n(static_cast<const volatile std::uint32_t *>(index), stamp.size(), stamp.begin());
    return stamp;
}

sqlite3_stmt *SqliteConnection::compiled(const char *sql)
{
    auto &statement = m_statements[sql];
    if (!statement && m_state == State::Good) {
        sqlite3_stmt *prepared = nullptr;
        check(sqlite3_prepare_v2(m_database.get(), sql, -1, &prepared, nullptr));
        statement.reset(prepared);
    }
    return statement.get();
}

void SqliteConnection::check(int resultCode)
{
    if (m_state != State::Good)
        return;
    m_state = stateAfter(resultCode);
    if (m_state != State::Good)
        m_errorText = sqlite3_errstr(resultCode);
}

void SqliteConnection::Closer::operator()(sqlite3 *database) const
{
    // SQLite refuses to close while statements are left, so these must be finalized first.
    sqlite3_close(database);
}

void SqliteConnection::Closer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

SqliteConnection::Query::Query(SqliteConnection &connection, sqlite3_stmt *statement)
    : m_connection(connection)
    , m_statement(statement)
{
}

void SqliteConnection::Query::Resetter::operator()(sqlite3_stmt *statement) const
{
    // The compiled statement stays with the connection. The reset readies it for its next query
    // and ends the read that it may still hold open.
    sqlite3_reset(statement);
}

void SqliteConnection::Query::bind(std::int64_t number)
{
    m_connection.check(sqlite3_bind_int64(m_statement.get(), ++m_boundCount, number));
}

// A null pointer would bind NULL, here and for bytes, where an empty value is meant.
void SqliteConnection::Query::bind(std::string_view text)
{
    // SQLITE_STATIC makes no copy, so the caller's text has to outlive the stepping.
    const char *data = text.empty() ? "" : text.data();
    m_connection.check(
        sqlite3_bind_text64(m_statement.get(), ++m_boundCount, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void SqliteConnection::Query::bind(std::span<const std::uint8_t> bytes)
{
    const void *data = bytes.empty() ? static_cast<const void *>("") : bytes.data();
    m_connection.check(sqlite3_bind_blob64(m_statement.get(), ++m_boundCount, data, bytes.size(), SQLITE_STATIC));
}

bool SqliteConnection::Query::next()
{
    if (m_connection.m_state != State::Good)
        return false;
    const int resultCode = sqlite3_step(m_statement.get());
    m_connection.check(resultCode);
    // False both at the end of the rows and on an error; the state tells them apart.
    return resultCode == SQLITE_ROW;
}

std::int64_t SqliteConnection::Query::integer(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

std::string SqliteConnection::Query::text(int column) const
{
    // Fetched before the length, because a conversion to UTF-8 may change it. NULL gives a null
    // pointer and length 0, thus an empty string.
    const unsigned char *data = sqlite3_column_text(m_statement.get(), column);
    return {data, data + sqlite3_column_bytes(m_statement.get(), column)};
}

std::vector<std::uint8_t> SqliteConnection::Query::bytes(int column) const
{
    const auto *data = static_cast<const std::uint8_t *>(sqlite3_column_blob(m_statement.get(), column));
    return {data, data + sqlite3_column_bytes(m_statement.get(), column)};
}

} // namespace tavorin::platform
