#pragma once

#include <tavorin/platform/registry/Registry.h>
#include <tavorin/platform/registry/SqliteConnection_p.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tavorin::platform {

/// The process's connection to the file of one hive: opens it on demand, waits for other processes, follows a
/// replaced file and sets a damaged one aside. A job may therefore run more than once.
class RegistryHive
{
public:
    /// The folded names of a key and of one of its values.
    struct ValueId
    {
        std::string path;
        std::string name;

        auto operator<=>(const ValueId &) const = default;
    };
    using ValueReader = std::optional<RegistryValue> (*)(SqliteConnection &, const ValueId &);
    using Job = std::function<void(SqliteConnection &)>;

    [[nodiscard]] static RegistryHive &of(RegistryRoot root);

    explicit RegistryHive(RegistryRoot root)
        : m_root(root)
    {
    }

    /// What `reader` answers, or an empty answer when the hive is missing or unreadable.
    template<typename Reader>
    [[nodiscard]] auto read(const Reader &reader)
    {
        using Answer = std::invoke_result_t<Reader, SqliteConnection &>;
        Answer answer{};
        if (run(IfMissing::Skip, [&](SqliteConnection &connection) { answer = reader(connection); }))
            return answer;
        return Answer{};
    }

    /// Like read(), but the answer is kept for as long as no process commits anything to the hive.
    [[nodiscard]] std::optional<RegistryValue> readValue(const ValueId &id, ValueReader reader);

    /// What to do about a hive that has no file yet. A skipped job counts as done.
    enum class IfMissing { Skip, Create };

    /// Runs `job` as one transaction; true when it is committed.
    [[nodiscard]] bool write(IfMissing ifMissing, const Job &job);

private:
    enum class Outcome { Done, TryAgain, Failed };

    [[nodiscard]] bool run(IfMissing ifMissing, const Job &job);
    [[nodiscard]] Outcome attempt(IfMissing ifMissing, const Job &job);
    [[nodiscard]] Outcome recoverFromDamage();
    [[nodiscard]] bool tryConnect();
    void closeIfIdle();

    const RegistryRoot m_root;
    std::mutex m_mutex;
    std::filesystem::path m_file;
    std::optional<SqliteConnection> m_connection;
    std::map<ValueId, std::optional<RegistryValue>> m_cache;
    std::optional<SqliteConnection::CommitStamp> m_cacheStamp;
    bool m_reportedLastingDamage = false;
    bool m_reportedFailure = false;
};

} // namespace tavorin::platform
