#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tavorin::platform {

/// A connection to an existing SQLite file, for one thread at a time.
///
/// The first failure sticks and turns all later statements into no-ops, so a caller runs a series of them and looks
/// at state() once.
class SqliteConnection
{
public:
    enum class State { Good, Busy, Damaged, Failed };

    /// The header of the write-ahead log's shared index (https://sqlite.org/walformat.html). Every commit changes it.
    static constexpr std::size_t kCommitStampWords = 12;
    using CommitStamp = std::array<std::uint32_t, kCommitStampWords>;

    /// One run of a statement. Bound texts and bytes are not copied, so they must outlive it.
    class Query
    {
    public:
        /// Steps to the next row; false at the end and on failure.
        bool next();

        [[nodiscard]] std::int64_t integer(int column) const;
        [[nodiscard]] std::string text(int column) const;
        [[nodiscard]] std::vector<std::uint8_t> bytes(int column) const;

    private:
        friend class SqliteConnection;
        struct Resetter
        {
            void operator()(sqlite3_stmt *statement) const;
        };

        Query(SqliteConnection &connection, sqlite3_stmt *statement);
        void bind(std::int64_t number);
        void bind(std::string_view text);
        void bind(std::span<const std::uint8_t> bytes);

        SqliteConnection &m_connection;
        std::unique_ptr<sqlite3_stmt, Resetter> m_statement;
        int m_boundCount = 0;
    };

    /// Opens `file` for writing where that is allowed and for reading otherwise.
    SqliteConnection(const std::filesystem::path &file, int busyTimeoutMs);

    [[nodiscard]] State state() const { return m_state; }
    /// SQLite's description of the failure.
    [[nodiscard]] const std::string &errorText() const { return m_errorText; }
    /// True when the path no longer leads to the file that was opened.
    [[nodiscard]] bool hasMoved() const;

    /// Commits no longer wait for the disk or block readers, but every reader needs write access to the folder.
    void useWriteAheadLog();
    /// Tells whether any process has committed since an earlier look, without a lock or a system call. Empty without
    /// a write-ahead log, and before the first query.
    [[nodiscard]] std::optional<CommitStamp> commitStamp() const;

    /// `sql` is a string literal: the statement is compiled once and found again by that address.
    template<typename... Arguments>
    [[nodiscard]] Query query(const char *sql, const Arguments &...arguments)
    {
        Query result(*this, compiled(sql));
        if (m_state == State::Good)
            (result.bind(arguments), ...);
        return result;
    }

    template<typename... Arguments>
    void execute(const char *sql, const Arguments &...arguments)
    {
        query(sql, arguments...).next();
    }

private:
    struct Closer
    {
        void operator()(sqlite3 *database) const;
        void operator()(sqlite3_stmt *statement) const;
    };

    [[nodiscard]] sqlite3_stmt *compiled(const char *sql);
    void check(int resultCode);

    std::unique_ptr<sqlite3, Closer> m_database;
    std::unordered_map<const char *, std::unique_ptr<sqlite3_stmt, Closer>> m_statements;
    State m_state = State::Good;
    std::string m_errorText;
    bool m_hasWriteAheadLog = false;
};

} // namespace tavorin::platform
