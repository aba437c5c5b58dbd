#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/registry/RegistryValue.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin::platform {

/// The hives. CurrentUser is private to the user; the others belong to the machine, where everybody may read and
/// usually only root may write.
enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot, Users, CurrentConfig };

/// The hive of a name such as "HKEY_CURRENT_USER" or "HKCU", in any letter case.
[[nodiscard]] TAVORIN_EXPORT std::optional<RegistryRoot> registryRootFromName(std::string_view name);

/// The file that holds a hive. It exists from the first write on.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path registryFile(RegistryRoot root);

/// A key of the registry, the typed settings store that all processes of the suite share.
///
/// The object is only an address: making one opens nothing, and the key need not exist. Every read sees what any
/// process has written before it, and every write is committed when it returns. Nothing here needs Qt, and all of it
/// may be called from any thread, also during static initialisation and exit.
///
/// Names are UTF-8. They are compared without regard to case and keep the spelling that they were created with. A
/// sub-key and a value may share a name. A hive that cannot be read answers as an empty one.
class TAVORIN_EXPORT RegistryKey
{
public:
    /// Both "\" and "/" separate the parts of `path`. The empty path is the root of the hive.
    RegistryKey(RegistryRoot root, std::string_view path);

    /// The hive that the key lies in.
    [[nodiscard]] RegistryRoot root() const { return m_root; }
    /// The path below the root, its parts joined with "\".
    [[nodiscard]] const std::string &path() const { return m_path; }
    /// The key at `path` below this one, with either separator.
    [[nodiscard]] RegistryKey subKey(std::string_view path) const;

    /// Whether the key has been created; the root of a hive always exists.
    [[nodiscard]] bool exists() const;
    /// The names of the keys right below this one, in the spelling that they were created with.
    [[nodiscard]] std::vector<std::string> subKeyNames() const;
    /// The names of this key's values.
    [[nodiscard]] std::vector<std::string> valueNames() const;

    /// Empty when there is no such value; a value without bytes is still a value.
    [[nodiscard]] std::optional<RegistryValue> value(std::string_view name) const;
    /// The text of a String or ExpandString value; empty when the value is absent or has another type.
    [[nodiscard]] std::optional<std::string> text(std::string_view name) const;

    /// Creates the key and its parents as needed. False when the hive cannot be written.
    bool setValue(std::string_view name, const RegistryValue &value) const;
    /// False when the hive cannot be written; an absent value is no failure.
    bool removeValue(std::string_view name) const;
    /// Removes the key with all its values and sub-keys. Fails like removeValue().
    bool removeTree() const;

private:
    RegistryRoot m_root;
    std::string m_path;
};

} // namespace tavorin::platform
