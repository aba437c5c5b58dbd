#include "MergedFormat_p.h"

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/ByteWriter.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

namespace tavorin::mergedformat {
namespace {

constexpr std::uint32_t kMagic = 0x012FAA5E;
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kHeaderSize = 20;
constexpr std::uint64_t kRowSize = 540;
constexpr int kNameUnits = 260;
/// Lengths are handed out as int.
constexpr std::uint64_t kLargestFile = std::numeric_limits<int>::max();

constexpr std::uint64_t dataOffset(std::uint64_t count)
{
    return kHeaderSize + kRowSize * count;
}

/// Empty when the name lacks its terminator.
QString readName(ByteReader &table)
{
    std::array<char16_t, kNameUnits> units;
    const Bytes field = table.readBytes(sizeof units);
    if (!table.ok())
        return {};
    qFromLittleEndian<quint16>(field.data(), kNameUnits, units.data());
    const QStringView text(units.data(), kNameUnits);
    const qsizetype length = text.indexOf(QChar::Null);
    return length < 0 ? QString() : text.left(length).toString();
}

void writeRow(ByteWriter &table, const Entry &entry, std::uint64_t offset)
{
    for (const QChar unit : entry.name)
        table.write<std::uint16_t>(unit.unicode());
    table.writeZeros((kNameUnits - entry.name.size()) * sizeof(char16_t));
    table.write<std::uint32_t>(offset + 1);
    table.write<std::uint32_t>(offset + entry.data.size());
    table.write<std::uint64_t>(entry.lastWrite);
    table.write<std::uint32_t>(entry.checksum);
}

/// All that comes before the data; nothing when the file would be too large.
std::optional<ByteWriter> headerAndTable(const std::vector<Entry> &entries)
{
    ByteWriter table;
    std::uint64_t offset = dataOffset(entries.size());
    for (const Entry &entry : entries) {
        writeRow(table, entry, offset);
        offset += entry.data.size();
    }
    if (offset > kLargestFile)
        return std::nullopt;

    ByteWriter head;
    head.write<std::uint32_t>(kMagic);
    head.write<std::uint32_t>(kVersion);
    head.write<std::uint32_t>(dataOffset(entries.size()));
    head.write<std::uint32_t>(entries.size());
    head.write<std::uint32_t>(offset);
    head.writeBytes(table.bytes());
    return head;
}

} // namespace

bool canHoldName(const QString &name)
{
    return name.size() < kNameUnits && !name.contains(QChar::Null);
}

std::uint64_t toFileTime(std::chrono::nanoseconds sinceEpoch)
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::chrono::seconds kFrom1601To1970{11'644'473'600};
    return (std::chrono::floor<Ticks>(sinceEpoch) + kFrom1601To1970).count();
}

std::optional<std::vector<Entry>> parse(Bytes file)
{
    ByteReader table(file);
    const auto magic = table.read<std::uint32_t>();
    table.skip(2 * sizeof(std::uint32_t)); // The version and the offset of the data decide nothing.
    const auto count = table.read<std::uint32_t>();
    const auto fileSize = table.read<std::uint32_t>();
    ByteReader data(file, dataOffset(count));
    if (magic != kMagic || fileSize != file.size() || fileSize > kLargestFile || !data.ok())
        return std::nullopt;

    std::vector<Entry> entries(count);
    for (Entry &entry : entries) {
        entry.name = readName(table);
        const auto first = table.read<std::uint32_t>();
        const auto last = table.read<std::uint32_t>();
        entry.lastWrite = table.read<std::uint64_t>();
        entry.checksum = table.read<std::uint32_t>();
        entry.data = data.readBytes(last - first + 1);
        if (entry.name.isEmpty() || entry.data.empty())
            return std::nullopt;
    }
    return entries;
}

bool write(const QString &path, const std::vector<Entry> &entries)
{
    const std::optional<ByteWriter> head = headerAndTable(entries);
    if (!head || !platform::makePrivateFolders(platform::toPath(QFileInfo(path).path())))
        return false;

    auto replacement = platform::AtomicFile::create(platform::toPath(path), platform::kPrivateFile);
    const auto writeData = [&](const Entry &entry) { return replacement->file().write(entry.data); };
    return replacement && replacement->file().write(head->bytes()) && std::ranges::all_of(entries, writeData)
        && replacement->commit();
}

} // namespace tavorin::mergedformat
