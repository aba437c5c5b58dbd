/*
 * Walks a compiled resource file from its header through the tree of nodes, and checks that the
 * names and contents they point to end inside the file. Numbers are read first, and the reader is
 * asked afterwards whether all reads stayed within the bytes.
 */
#include "RccFormat_p.h"

#include <tavorin/platform/ByteReader.h>

#include <QtEndian>

#include <algorithm>

namespace tavorin {
namespace {

constexpr std::string_view kMagic = "qres";
constexpr std::uint32_t kVersionWithTimes = 2;
constexpr std::uint32_t kVersionWithFlags = 3;
constexpr std::uint16_t kDirectoryFlag = 0x02;

/// The format is big-endian.
template<typename Number>
Number readNumber(ByteReader &reader)
{
    // The swap is unconditional, so it counts on little-endian reads: the bytes 00 00 00 03 arrive
    // as 0x03000000 and become 3.
    return qbswap(reader.read<Number>());
}

// A name of 5 characters takes 2 bytes for the length, 4 for the hash and 10 for the text, 16 in
// all.
bool hasName(Bytes file, std::uint64_t offset)
{
    ByteReader reader(file, offset);
    const auto length = readNumber<quint16>(reader);
    constexpr std::size_t kHashSize = sizeof(quint32);
    reader.skip(kHashSize + length * sizeof(char16_t));
    return reader.ok();
}

bool hasContent(Bytes file, std::uint64_t offset)
{
    ByteReader reader(file, offset);
    reader.skip(readNumber<quint32>(reader));
    return reader.ok();
}

} // namespace

bool isSoundRcc(Bytes file)
{
    ByteReader reader(file);
    const bool hasMagic = asChars(reader.readBytes(kMagic.size())) == kMagic;
    const auto version = readNumber<quint32>(reader);
    // Held in 64 bits, so that adding a node's 32-bit offset cannot wrap round to a small,
    // valid-looking one.
    const std::uint64_t tree = readNumber<quint32>(reader);
    const std::uint64_t contents = readNumber<quint32>(reader);
    const std::uint64_t names = readNumber<quint32>(reader);
    if (version >= kVersionWithFlags)
        reader.skip(sizeof(quint32));
    if (!hasMagic || version == 0 || version > kVersionWithFlags)
        return false;

    // The tree is an array that starts with the root. Its length shows only in the folders' ranges of children.
    reader.seek(tree);
    // A root with 2 children from index 1 raises the count from 1 to 3; if node 1 is a folder with
    // 3 children from index 3, it becomes 6. A huge count ends with the first read past the end.
    for (std::uint64_t index = 0, count = 1; index < count && reader.ok(); ++index) {
        const auto name = readNumber<quint32>(reader);
        const bool isFolder = readNumber<quint16>(reader) & kDirectoryFlag;
        const std::uint64_t childCountOrLocale = readNumber<quint32>(reader);
        const std::uint64_t firstChildOrContent = readNumber<quint32>(reader);
        if (version >= kVersionWithTimes)
            reader.skip(sizeof(quint64));

        if (index == 0 ? !isFolder : !hasName(file, names + name))
            return false;
        // A child that came before its folder could make a cycle.
        if (isFolder ? firstChildOrContent <= index : !hasContent(file, contents + firstChildOrContent))
            return false;
        if (isFolder)
            count = std::max(count, firstChildOrContent + childCountOrLocale);
    }
    return reader.ok();
}

} // namespace tavorin
