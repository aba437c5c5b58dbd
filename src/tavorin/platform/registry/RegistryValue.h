#pragma once

#include <tavorin/Export.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin::platform {

/// How the bytes of a value are meant. The numbers are stored; a value may also carry one that is not named here.
enum class RegistryType : std::uint32_t {
    Untyped = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4,
    DwordBigEndian = 5,
    MultiString = 7,
    Qword = 11,
};

/// A value as it is stored: a type and bytes. Texts are UTF-16LE with a terminator, numbers are little-endian.
/// The readers do not look at the type, and a number whose bytes are too few reads as zero.
struct TAVORIN_EXPORT RegistryValue
{
    /// How the bytes are meant.
    RegistryType type = RegistryType::Untyped;
    /// The bytes as stored.
    std::vector<std::uint8_t> bytes;

    /// A String value of UTF-8 text.
    [[nodiscard]] static RegistryValue fromText(std::string_view utf8);
    /// A MultiString value: each text with its terminator, and one more after the last.
    [[nodiscard]] static RegistryValue fromTextList(const std::vector<std::string> &utf8);
    /// A Dword value.
    [[nodiscard]] static RegistryValue fromDword(std::uint32_t number);
    /// A Qword value.
    [[nodiscard]] static RegistryValue fromQword(std::uint64_t number);

    /// True for String and ExpandString.
    [[nodiscard]] bool isText() const;

    /// All the bytes as UTF-16 units, terminators included.
    [[nodiscard]] std::u16string units() const;
    /// The text up to its terminator, as UTF-8. Variables in an ExpandString stay as they are.
    [[nodiscard]] std::string text() const;
    /// The texts of a MultiString as UTF-8, empty ones included.
    [[nodiscard]] std::vector<std::string> textList() const;
    /// The first four bytes as a little-endian number.
    [[nodiscard]] std::uint32_t dword() const;
    /// The first eight bytes as a little-endian number.
    [[nodiscard]] std::uint64_t qword() const;

    /// Equal in type and in every byte.
    bool operator==(const RegistryValue &) const = default;
};

} // namespace tavorin::platform
