#include "RegistryHive_p.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/registry/HiveFiles_p.h>
#include <tavorin/platform/registry/RegistryDamage.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

namespace tavorin::platform {
namespace {

constexpr std::chrono::milliseconds kBusyTimeout{5000};
constexpr std::chrono::milliseconds kRetryPause{2};

// "path" and "parent" are folded key paths with a backslash after every part, "id" is a folded value name, and "name"
// is the spelling to show.
constexpr std::array kSchema{
    "CREATE TABLE IF NOT EXISTS keys (path TEXT PRIMARY KEY, parent TEXT NOT NULL, name TEXT NOT NULL) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS entries (path TEXT, id TEXT, name TEXT NOT NULL, type INTEGER NOT NULL,"
    " data BLOB NOT NULL, PRIMARY KEY (path, id)) WITHOUT ROWID",
};

} // namespace

RegistryHive &RegistryHive::of(RegistryRoot root)
{
    // Never destroyed, since other threads and static destructors use the registry during exit.
    static auto *const hives = new std::array{
        RegistryHive(RegistryRoot::CurrentUser),   RegistryHive(RegistryRoot::LocalMachine),
        RegistryHive(RegistryRoot::ClassesRoot),   RegistryHive(RegistryRoot::Users),
        RegistryHive(RegistryRoot::CurrentConfig),
    };
    // Closing the last connection folds the write-ahead log into the file, which can then be copied on its own.
    [[maybe_unused]] static const int closesAtExit = std::atexit([] {
        for (RegistryHive &hive : *hives)
            hive.closeIfIdle();
    });
    return hives->at(static_cast<std::size_t>(root));
}

std::optional<RegistryValue> RegistryHive::readValue(const ValueId &id, ValueReader reader)
{
    return read([&](SqliteConnection &connection) {
        // The stamp is taken before the value, so a commit in between can only make the cache look older than it is.
        const auto stamp = connection.commitStamp();
        if (!stamp || stamp != m_cacheStamp) {
            m_cache.clear();
            m_cacheStamp = stamp;
        }
        const auto [entry, isNew] = m_cache.try_emplace(id);
        if (isNew)
            entry->second = reader(connection, id);
        return entry->second;
    });
}

bool RegistryHive::write(IfMissing ifMissing, const Job &job)
{
    // A failed transaction is rolled back when attempt() drops its connection.
    return run(ifMissing, [&job](SqliteConnection &connection) {
        connection.execute("BEGIN IMMEDIATE");
        job(connection);
        connection.execute("COMMIT");
    });
}

bool RegistryHive::run(IfMissing ifMissing, const Job &job)
{
    const std::scoped_lock lock(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
    for (;;) {
        const Outcome outcome = attempt(ifMissing, job);
        if (outcome != Outcome::TryAgain || std::chrono::steady_clock::now() >= deadline)
            return outcome == Outcome::Done;
        std::this_thread::sleep_for(kRetryPause);
    }
}

RegistryHive::Outcome RegistryHive::attempt(IfMissing ifMissing, const Job &job)
{
    if (m_connection && m_connection->hasMoved())
        m_connection.reset();

    if (!m_connection) {
        m_file = registryFile(m_root);
        if (hiveFiles::isMissing(m_file)) {
            if (ifMissing == IfMissing::Skip)
                return Outcome::Done;
            if (!hiveFiles::create(m_file, hiveFiles::audienceOf(m_root)))
                return Outcome::Failed;
        }
        if (!tryConnect())
            return Outcome::TryAgain;
    }

    job(*m_connection);

    Outcome outcome = Outcome::Failed;
    switch (m_connection->state()) {
    case SqliteConnection::State::Good:
        return Outcome::Done;
    case SqliteConnection::State::Busy:
        // SQLite gives up at once where waiting could deadlock, as when two processes set up a new file together.
        outcome = Outcome::TryAgain;
        break;
    case SqliteConnection::State::Damaged:
        outcome = recoverFromDamage();
        break;
    case SqliteConnection::State::Failed:
        break;
    }
    m_connection.reset();
    return outcome;
}

bool RegistryHive::tryConnect()
{
    // SQLite finds a file's write-ahead log by name, so the file must not be set aside before both are open. The
    // machine's hives have no such log, and any user could keep their folder locked.
    const bool isPrivate = hiveFiles::audienceOf(m_root) == hiveFiles::Audience::User;
    std::optional<hiveFiles::FolderLock> lock;
    if (isPrivate && (lock.emplace(m_file, File::Lock::Shared).isRefused() || hiveFiles::isMissing(m_file)))
        return false;

    m_connection.emplace(m_file, static_cast<int>(kBusyTimeout.count()));
    m_cacheStamp.reset();
    if (isPrivate)
        m_connection->useWriteAheadLog();
    for (const char *sql : kSchema)
        m_connection->execute(sql);
    // Damage is found and mended by the job; a file that cannot even be opened stays so until someone acts.
    if (m_connection->state() == SqliteConnection::State::Failed && !std::exchange(m_reportedFailure, true)) {
        reportRegistryDamage("The registry file " + m_file.string() + " cannot be read (" + m_connection->errorText()
                             + ")");
    }
    return true;
}

RegistryHive::Outcome RegistryHive::recoverFromDamage()
{
    // Several processes may find the same damage. Only one may act, or the next would move the new file away.
    const hiveFiles::FolderLock lock(m_file, File::Lock::Exclusive);
    if (lock.isRefused() || m_connection->hasMoved())
        return Outcome::TryAgain;

    const std::string finding =
        "The registry file " + m_file.string() + " is damaged (" + m_connection->errorText() + ")";
    if (const auto newName = hiveFiles::setAside(m_file)) {
        reportRegistryDamage(finding + " and was moved to " + newName->string());
        return Outcome::TryAgain;
    }
    if (!std::exchange(m_reportedLastingDamage, true))
        reportRegistryDamage(finding + " and cannot be moved aside");
    return Outcome::Failed;
}

void RegistryHive::closeIfIdle()
{
    if (const std::unique_lock lock(m_mutex, std::try_to_lock); lock)
        m_connection.reset();
}

} // namespace tavorin::platform
