#include "ProfileFile_p.h"

#include <tavorin/runtime/config/AsciiCase_p.h>

#include <algorithm>
#include <fstream>

namespace tavorin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view unquoted(std::string_view text)
{
    const bool isQuoted = text.size() > 1 && text.front() == text.back() && (text[0] == '"' || text[0] == '\'');
    return isQuoted ? text.substr(1, text.size() - 2) : text;
}

} // namespace

std::optional<ProfileFile::Key> ProfileFile::Key::split(std::string_view key)
{
    const size_t slash = key.find('/');
    if (slash == key.npos)
        return std::nullopt;
    return Key{key.substr(0, slash), key.substr(slash + 1)};
}

ProfileFile::ProfileFile(const std::filesystem::path &path)
{
    std::ifstream file(path);
    std::string section;
    for (std::string buffer; std::getline(file, buffer);) {
        if (buffer.starts_with(kByteOrderMark))
            buffer.erase(0, kByteOrderMark.size());

        const std::string_view line = trimmed(buffer);
        if (line.starts_with('[')) {
            section = trimmed(line.substr(1, line.find(']') - 1));
        } else if (const size_t equals = line.find('='); equals != line.npos && equals > 0 && line[0] != ';') {
            m_entries.push_back({section, std::string(trimmed(line.substr(0, equals))),
                                 std::string(unquoted(trimmed(line.substr(equals + 1))))});
        }
    }
}

std::string ProfileFile::value(Key key, NameMatch match) const
{
    using Equals = bool (*)(std::string_view, std::string_view);
    const Equals exactly = [](std::string_view left, std::string_view right) { return left == right; };
    const auto find = [&](Equals sameSection, Equals sameName) {
        return std::ranges::find_if(m_entries, [&](const Entry &entry) {
            return sameSection(entry.section, key.section) && sameName(entry.name, key.name);
        });
    };

    auto found = find(exactly, exactly);
    if (found == m_entries.end())
        found = find(equalsIgnoringAsciiCase, exactly);
    if (found == m_entries.end() && match == NameMatch::PreferExact)
        found = find(equalsIgnoringAsciiCase, equalsIgnoringAsciiCase);
    return found == m_entries.end() ? std::string() : found->value;
}

std::vector<std::string_view> ProfileFile::names() const
{
    std::vector<std::string_view> names;
    for (const Entry &entry : m_entries)
        names.push_back(entry.name);
    return names;
}

} // namespace tavorin
