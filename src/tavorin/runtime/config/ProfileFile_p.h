#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/config/NameMatch_p.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

/// An INI file in UTF-8, for code that cannot rely on Qt. Unlike in IniFile, a value is taken as it stands: it loses
/// the blanks and one pair of quotes around it, but has no escapes, lists or trailing comments.
class TAVORIN_AUTOTEST_EXPORT ProfileFile
{
public:
    struct Key
    {
        std::string_view section;
        std::string_view name;

        /// Splits "Section/Name" at the first slash. Empty when there is none.
        [[nodiscard]] static std::optional<Key> split(std::string_view key);
    };

    /// A missing or unreadable file has no entries.
    explicit ProfileFile(const std::filesystem::path &path);

    /// Empty when absent. Of equally good entries the first counts.
    [[nodiscard]] std::string value(Key key, NameMatch match = NameMatch::PreferExact) const;
    /// The names of all entries, in the order of the file.
    [[nodiscard]] std::vector<std::string_view> names() const;

private:
    struct Entry
    {
        std::string section;
        std::string name;
        std::string value;
    };

    std::vector<Entry> m_entries;
};

} // namespace tavorin
