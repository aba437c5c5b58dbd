/*
 * Writes a PackedProgram to a stream set and reads it back. Both directions follow the same table
 * of fields, which ties each list to its stream, its coding and its mask bit, so a change to the
 * table changes the format on both sides. Lists are stored as a count followed by their values as
 * varints. Writing can leave fields out by a mask from the environment, but reading expects them
 * all and accepts no leftovers.
 */
#include "PackedProgram_p.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace ensemble {

namespace {

/// Where a field is serialised, and its bit in the field mask.
struct Field
{
    std::size_t stream;
    std::uint32_t maskBit;
};

// Delta stores the difference from the value before, which keeps sorted addresses short: 0x1000,
// 0x1010, 0x1010 become 0x1000, 0x10, 0.
enum class Coding { Plain, Delta };

struct ListField : Field
{
    List<std::uint32_t> PackedProgram::*list;
    Coding coding;
};

// The origins share this stream and this bit. The image base comes first in the stream, so both
// directions must handle it before they go through the lists.
constexpr Field kImageBaseField{0, 0x1000};
constexpr Field kCopyBytesField{2, 0x0200};
constexpr ListField kListFields[] = {
    {kImageBaseField, &PackedProgram::origins, Coding::Plain},
    {{1, 0x0100}, &PackedProgram::operations, Coding::Plain},
    {{3, 0x0010}, &PackedProgram::absoluteIndexes, Coding::Plain},
    {{4, 0x0020}, &PackedProgram::relativeIndexes, Coding::Plain},
    {{5, 0x0001}, &PackedProgram::absoluteRvas, Coding::Delta},
    {{6, 0x0002}, &PackedProgram::relativeRvas, Coding::Delta},
    {{7, 0x0400}, &PackedProgram::copyCounts, Coding::Plain},
};

/// One more than the fields use: that one belongs to a program too, and must be empty.
constexpr std::size_t kProgramStreamCount = 9;

// Every bit is set, including those that belong to no field.
constexpr std::uint32_t kAllFields = std::numeric_limits<std::uint32_t>::max();

/// Leaving fields out shows what each adds to the size of a patch. Such a patch cannot be applied.
std::uint32_t fieldMask()
{
    const char *text = std::getenv("A_FIELDS");
    // The second name counts only if the first is not set at all; a first one that is set but
    // empty already selects all fields.
    if (!text)
        text = std::getenv("a_fields");
    if (!text || !*text)
        return kAllFields;
    // Base 0 accepts decimal, hexadecimal with 0x and octal with a leading 0. Text that does not
    // start with a number gives 0, which leaves out every field.
    const long long value = std::strtoll(text, nullptr, 0);
    constexpr long long kLimit = kAllFields;
    // Negative values within the limit wrap to 32 bits: -1 selects everything, and -2 everything
    // but absoluteRvas, whose bit is 0x0001.
    return value > kLimit || value < -kLimit ? kAllFields : std::uint32_t(value);
}

bool writeList(const List<std::uint32_t> &list, Coding coding, WriteStream &stream)
{
    // A varint takes at least one byte, so the number of values is the least room they need.
    if (!stream.WriteVarint32(std::uint32_t(list.size())) || !stream.Reserve(list.size()))
        return false;
    std::uint32_t base = 0;
    for (const std::uint32_t value : list) {
        // The difference wraps, so a list need not ascend: 0x1000 after 0x2000 is written as
        // 0xFFFFF000, and the wrapping sum in readList gives 0x1000 again. Under Plain the base
        // stays 0 and values are written unchanged.
        if (!stream.WriteVarint32(value - base))
            return false;
        if (coding == Coding::Delta)
            base = value;
    }
    return true;
}

bool readList(ReadStream &stream, Coding coding, List<std::uint32_t> &list)
{
    // Every value takes at least a byte, which bounds what a forged count can reserve.
    const auto count = stream.ReadVarint32();
    if (!count || *count > stream.remaining().size())
        return false;
    list.reserve(*count);
    std::uint32_t base = 0;
    while (list.size() < *count) {
        const auto value = stream.ReadVarint32();
        if (!value)
            return false;
        list.push_back(base + *value);
        if (coding == Coding::Delta)
            base = list.back();
    }
    return true;
}

bool readBytes(ReadStream &stream, List<std::uint8_t> &list)
{
    const auto count = stream.ReadVarint32();
    // Read() checks the count against what the stream holds, before anything is allocated for it.
    const auto bytes = count ? stream.Read(*count) : std::nullopt;
    if (bytes)
        list.assign(bytes->begin(), bytes->end());
    return bytes.has_value();
}

} // namespace

bool PackedProgram::Serialize(WriteStreamSet &streams) const
{
    const std::uint32_t mask = fieldMask();
    // A field that is left out writes nothing at all, not even a count of 0.
    if ((mask & kImageBaseField.maskBit) && !streams.Stream(kImageBaseField.stream).WriteVarint32(imageBase))
        return false;
    if (mask & kCopyBytesField.maskBit) {
        WriteStream &stream = streams.Stream(kCopyBytesField.stream);
        if (!stream.WriteVarint32(std::uint32_t(copyBytes.size())) || !stream.Write(copyBytes))
            return false;
    }
    // This goes through the table in order and stops at the first failure. The origins thus land
    // behind the image base in their common stream.
    return std::ranges::all_of(kListFields, [&](const ListField &field) {
        return !(mask & field.maskBit) || writeList(this->*field.list, field.coding, streams.Stream(field.stream));
    });
}

std::optional<PackedProgram> ReadPackedProgram(ReadStreamSet &streams)
try {
    PackedProgram packed;
    const auto imageBase = streams.Stream(kImageBaseField.stream).ReadVarint32();
    if (!imageBase || !readBytes(streams.Stream(kCopyBytesField.stream), packed.copyBytes))
        return std::nullopt;
    packed.imageBase = *imageBase;
    for (const ListField &field : kListFields) {
        if (!readList(streams.Stream(field.stream), field.coding, packed.*field.list))
            return std::nullopt;
    }
    // Leftover bytes mean that the streams do not describe just this program. The check has to
    // wait until all fields are read, and it covers the last stream, from which nothing is read.
    for (std::size_t i = 0; i < kProgramStreamCount; ++i) {
        if (!streams.Stream(i).IsConsumed())
            return std::nullopt;
    }
    return packed;
} catch (const std::bad_alloc &) {
    return std::nullopt;
}

} // namespace ensemble
