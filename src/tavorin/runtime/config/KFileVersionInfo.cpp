#include "KFileVersionInfo_p.h"

#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/platform/Unicode.h>
#include <tavorin/runtime/config/AsciiCase_p.h>
#include <tavorin/runtime/config/PeResource_p.h>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace tavorin;

namespace {

constexpr std::size_t kAlignment = 4;
constexpr std::uint16_t kTextType = 1;

struct Node
{
    std::string name;
    Bytes value;
    Bytes children;
};

/// The padding may be missing at the very end.
void skipPadding(ByteReader &reader)
{
    reader.skip(std::min((kAlignment - reader.position() % kAlignment) % kAlignment, reader.remaining()));
}

std::optional<Node> readNode(ByteReader &siblings)
{
    const auto length = ByteReader(siblings).read<std::uint16_t>();
    ByteReader reader(siblings.readBytes(length), sizeof(length));
    skipPadding(siblings);

    std::size_t valueSize = reader.read<std::uint16_t>();
    if (reader.read<std::uint16_t>() == kTextType)
        valueSize *= sizeof(char16_t);
    std::u16string name;
    while (const auto unit = reader.read<std::uint16_t>())
        name += unit;
    skipPadding(reader);

    // Some resource compilers count a text in bytes, which overstates it here.
    const Bytes value = reader.readBytes(std::min(valueSize, reader.remaining()));
    skipPadding(reader);
    if (!reader.ok())
        return std::nullopt;
    return Node{platform::toUtf8(name), value, reader.rest()};
}

std::optional<Node> findChild(const Node &parent, std::string_view name)
{
    ByteReader children(parent.children);
    std::optional<Node> child = readNode(children);
    while (child && !equalsIgnoringAsciiCase(child->name, name))
        child = readNode(children);
    return child;
}

std::optional<Node> findNode(Bytes resource, std::string_view path)
{
    ByteReader reader(resource);
    std::optional<Node> node = readNode(reader);
    while (node && !path.empty()) {
        const std::string_view name = path.substr(0, path.find('\\'));
        if (!name.empty())
            node = findChild(*node, name);
        path.remove_prefix(std::min(name.size() + 1, path.size()));
    }
    return node;
}

std::optional<Node> findInStringTable(Bytes resource, const std::string &path)
{
    ByteReader translations(findNode(resource, R"(\VarFileInfo\Translation)").value_or(Node()).value);
    const auto language = translations.read<std::uint16_t>();
    const auto codePage = translations.read<std::uint16_t>();
    if (!translations.ok())
        return std::nullopt;

    char table[sizeof(R"(\StringFileInfo\LLLLCCCC\)")];
    std::snprintf(table, sizeof(table), R"(\StringFileInfo\%04X%04X\)", language, codePage);
    return findNode(resource, table + path);
}

} // namespace

bool KFileVersionInfo::load(const std::filesystem::path &path)
{
    const auto file = platform::MappedFile::open(path);
    const Bytes resource = file ? peVersionResource(file->bytes()) : Bytes();
    m_resource.assign(resource.begin(), resource.end());
    return !m_resource.empty();
}

bool KFileVersionInfo::queryString(const std::string &name, std::string &text) const
{
    std::optional<Node> node = findNode(m_resource, name);
    if (!node)
        node = findInStringTable(m_resource, name);
    if (!node)
        return false;

    const std::u16string units = platform::fromUtf16Le(node->value);
    text = platform::toUtf8(units.substr(0, units.find(u'\0')));
    return true;
}
