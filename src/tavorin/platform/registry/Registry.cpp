/*
 * Turns operations on keys and values into SQL on the tables `keys` and `entries` of the root's
 * hive. Paths and value names are folded for searching, and the given spelling is stored beside
 * them for listing. Single values go through the cache of readValue(), other reads through read(),
 * and changes run as one transaction in write(). The jobs check no SQL errors: the hive looks at
 * the connection's state afterwards and may run a job again, so a job must not build on what an
 * earlier attempt left behind.
 */
#include "Registry.h"

#include <tavorin/platform/registry/HiveFiles_p.h>
#include <tavorin/platform/registry/RegistryHive_p.h>
#include <tavorin/platform/registry/RegistryNames_p.h>

#include <algorithm>
#include <array>

namespace tavorin::platform {
namespace {

struct RootFacts
{
    RegistryRoot root;
    // Both names must be in the form that foldRegistryName() yields, because
    // registryRootFromName() folds only its argument.
    std::string_view name;
    std::string_view shortName;
    std::string_view fileName;
};

// Each RegistryRoot needs an entry here, since registryFile() uses the result of its search
// without a check.
constexpr std::array kRoots{
    RootFacts{RegistryRoot::CurrentUser, "HKEY_CURRENT_USER", "HKCU", "hkcu.db"},
    RootFacts{RegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE", "HKLM", "hklm.db"},
    RootFacts{RegistryRoot::ClassesRoot, "HKEY_CLASSES_ROOT", "HKCR", "hkcr.db"},
    RootFacts{RegistryRoot::Users, "HKEY_USERS", "HKU", "hku.db"},
    RootFacts{RegistryRoot::CurrentConfig, "HKEY_CURRENT_CONFIG", "HKCC", "hkcc.db"},
};

// With a separator after every part, a key's stored path is a prefix of exactly the paths in its tree.
std::string storedPath(std::string_view path)
{
    std::string stored = foldRegistryName(path);
    // Without the last separator, the tree of "A\B" would also take in "A\BC". The root stays
    // empty, which makes it a prefix of every path and the parent of the topmost keys.
    if (!stored.empty())
        stored += kRegistrySeparator;
    return stored;
}

// Adds a row for each part of the path, parents first: "A\B" gives "A\" with an empty parent, then
// "B" as "A\B\" with the parent "A\". Keys that exist are ignored and so keep their first
// spelling. The root gets no row.
void createKeys(SqliteConnection &connection, std::string_view path)
{
    std::string parent;
    for (std::size_t start = 0; start < path.size();) {
        // After the last part find() answers npos, which is cut to the path's size. For "A\B" the
        // parts end at 1 and 3, and the next start, 4, ends the loop.
        const std::size_t end = std::min(path.find(kRegistrySeparator, start), path.size());
        const std::string_view name = path.substr(start, end - start);
        // Folding part by part has to give the same text as folding the whole path, which is what
        // the other queries search for.
        std::string stored = parent + storedPath(name);
        connection.execute("INSERT OR IGNORE INTO keys (path, parent, name) VALUES (?, ?, ?)", stored, parent, name);
        parent = std::move(stored);
        start = end + 1;
    }
}

// readValue() caches this answer, an absent value included, until the hive's commit stamp changes.
std::optional<RegistryValue> selectValue(SqliteConnection &connection, const RegistryHive::ValueId &id)
{
    auto query = connection.query("SELECT type, data FROM entries WHERE path = ? AND id = ?", id.path, id.name);
    if (!query.next())
        return std::nullopt;
    return RegistryValue{static_cast<RegistryType>(query.integer(0)), query.bytes(1)};
}

std::vector<std::string> listNames(const RegistryKey &key, const char *sql)
{
    const std::string path = storedPath(key.path());
    return RegistryHive::of(key.root()).read([&](SqliteConnection &connection) {
        // Made inside the job, so that a repeated attempt starts with an empty list.
        std::vector<std::string> names;
        for (auto query = connection.query(sql, path); query.next();)
            names.push_back(query.text(0));
        return names;
    });
}

} // namespace

std::optional<RegistryRoot> registryRootFromName(std::string_view name)
{
    const std::string folded = foldRegistryName(name);
    for (const RootFacts &facts : kRoots) {
        if (folded == facts.name || folded == facts.shortName)
            return facts.root;
    }
    return std::nullopt;
}

std::filesystem::path registryFile(RegistryRoot root)
{
    return hiveFiles::folder(hiveFiles::audienceOf(root)) / std::ranges::find(kRoots, root, &RootFacts::root)->fileName;
}

RegistryKey::RegistryKey(RegistryRoot root, std::string_view path)
    : m_root(root)
{
    appendRegistryPath(m_path, path);
}

RegistryKey RegistryKey::subKey(std::string_view path) const
{
    RegistryKey key = *this;
    appendRegistryPath(key.m_path, path);
    return key;
}

bool RegistryKey::exists() const
{
    const std::string path = storedPath(m_path);
    // The root has no row in `keys`, so it is answered here without opening the hive.
    return path.empty() || RegistryHive::of(m_root).read([&](SqliteConnection &connection) {
        return connection.query("SELECT 1 FROM keys WHERE path = ?", path).next();
    });
}

std::vector<std::string> RegistryKey::subKeyNames() const
{
    // Sorting by the folded path keeps the order independent of the letter case in which the names
    // were created.
    return listNames(*this, "SELECT name FROM keys WHERE parent = ? ORDER BY path");
}

std::vector<std::string> RegistryKey::valueNames() const
{
    return listNames(*this, "SELECT name FROM entries WHERE path = ? ORDER BY id");
}

std::optional<RegistryValue> RegistryKey::value(std::string_view name) const
{
    return RegistryHive::of(m_root).readValue({storedPath(m_path), foldRegistryName(name)}, &selectValue);
}

std::optional<std::string> RegistryKey::text(std::string_view name) const
{
    const auto found = value(name);
    if (!found || !found->isText())
        return std::nullopt;
    return found->text();
}

bool RegistryKey::setValue(std::string_view name, const RegistryValue &value) const
{
    return RegistryHive::of(m_root).write(RegistryHive::IfMissing::Create, [&](SqliteConnection &connection) {
        // In the same transaction as the value, so no other process sees a value whose key is not
        // there yet.
        createKeys(connection, m_path);
        // An existing value gets the new type and data, but its name keeps the earlier spelling.
        connection.execute("INSERT INTO entries (path, id, name, type, data) VALUES (?, ?, ?, ?, ?)"
                           " ON CONFLICT (path, id) DO UPDATE SET type = excluded.type, data = excluded.data",
                           storedPath(m_path), foldRegistryName(name), name, static_cast<std::int64_t>(value.type),
                           value.bytes);
    });
}

bool RegistryKey::removeValue(std::string_view name) const
{
    // A hive without a file has nothing to remove: Skip counts that as success and creates no
    // file.
    return RegistryHive::of(m_root).write(RegistryHive::IfMissing::Skip, [&](SqliteConnection &connection) {
        connection.execute("DELETE FROM entries WHERE path = ? AND id = ?", storedPath(m_path), foldRegistryName(name));
    });
}

bool RegistryKey::removeTree() const
{
    // The range starts with the key's own path, so the key goes too: for "A\B\" it holds "A\B\"
    // and "A\B\C\", but not "A\BC\". For the root it starts at the empty text and empties the
    // whole hive.
    const std::string first = storedPath(m_path);
    // No UTF-8 text holds this byte, so it sorts behind every path with the prefix.
    const std::string last = first + '\xFF';
    return RegistryHive::of(m_root).write(RegistryHive::IfMissing::Skip, [&](SqliteConnection &connection) {
        connection.execute("DELETE FROM entries WHERE path BETWEEN ? AND ?", first, last);
        connection.execute("DELETE FROM keys WHERE path BETWEEN ? AND ?", first, last);
    });
}

} // namespace tavorin::platform
