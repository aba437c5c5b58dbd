/*
 * Builds stored values from UTF-8 texts and numbers and reads them back. Text goes through UTF-16,
 * where a terminator ends each text and one more ends a list; numbers are written and read as
 * little-endian bytes.
 */
#include "RegistryValue.h"

#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/ByteWriter.h>
#include <tavorin/platform/Unicode.h>

namespace tavorin::platform {
namespace {

constexpr char16_t kTerminator = u'\0';

template<typename Number>
std::vector<std::uint8_t> littleEndian(Number number)
{
    ByteWriter writer;
    writer.write<Number>(number);
    return writer.take();
}

} // namespace

RegistryValue RegistryValue::fromText(std::string_view utf8)
{
    return {RegistryType::String, toUtf16Le(toUtf16(utf8) + kTerminator)};
}

RegistryValue RegistryValue::fromTextList(const std::vector<std::string> &utf8)
{
    std::u16string joined;
    for (const std::string &item : utf8)
        joined += toUtf16(item) + kTerminator;
    // {"a", "b"} becomes a, 0, b, 0, 0; an empty list is a single terminator.
    return {RegistryType::MultiString, toUtf16Le(joined + kTerminator)};
}

RegistryValue RegistryValue::fromDword(std::uint32_t number)
{
    return {RegistryType::Dword, littleEndian(number)};
}

RegistryValue RegistryValue::fromQword(std::uint64_t number)
{
    return {RegistryType::Qword, littleEndian(number)};
}

bool RegistryValue::isText() const
{
    return type == RegistryType::String || type == RegistryType::ExpandString;
}

std::u16string RegistryValue::units() const
{
    return fromUtf16Le(bytes);
}

std::string RegistryValue::text() const
{
    // c_str() ends the text at the first terminator, or at the end of the units when there is
    // none.
    return toUtf8(units().c_str());
}

std::vector<std::string> RegistryValue::textList() const
{
    std::u16string joined = units();
    // Drops the list's own terminator, which would otherwise read as one more empty text.
    if (joined.ends_with(kTerminator))
        joined.pop_back();

    std::vector<std::string> items;
    for (std::size_t start = 0; start < joined.size();) {
        // The view ends at the next terminator or at the string's own end. In the latter case
        // `start` moves beyond the size, hence the "<" in the loop.
        const std::u16string_view item = &joined[start];
        items.push_back(toUtf8(item));
        start += item.size() + 1;
    }
    return items;
}

std::uint32_t RegistryValue::dword() const
{
    return ByteReader(bytes).read<std::uint32_t>();
}

std::uint64_t RegistryValue::qword() const
{
    return ByteReader(bytes).read<std::uint64_t>();
}

} // namespace tavorin::platform
