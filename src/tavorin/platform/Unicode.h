#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Conversions between the Unicode encodings, for code that works without Qt and for file formats.
/// `std::string` is UTF-8 and `std::wstring` UTF-32. What is not valid becomes U+FFFD.
namespace tavorin::platform {

/// UTF-32 to UTF-8.
[[nodiscard]] TAVORIN_EXPORT std::string toUtf8(std::wstring_view text);
/// UTF-16 to UTF-8.
[[nodiscard]] TAVORIN_EXPORT std::string toUtf8(std::u16string_view text);
/// UTF-8 to UTF-16.
[[nodiscard]] TAVORIN_EXPORT std::u16string toUtf16(std::string_view text);
/// UTF-32 to UTF-16.
[[nodiscard]] TAVORIN_EXPORT std::u16string toUtf16(std::wstring_view text);
/// UTF-8 to UTF-32.
[[nodiscard]] TAVORIN_EXPORT std::wstring toWide(std::string_view text);
/// UTF-16 to UTF-32.
[[nodiscard]] TAVORIN_EXPORT std::wstring toWide(std::u16string_view text);

/// Takes the code point that `text`, in UTF-8, starts with; `text` is not empty. None for a sequence that is cut off,
/// overlong, a surrogate or past U+10FFFF, or a byte that starts none; the bytes before the fault are then taken.
[[nodiscard]] TAVORIN_EXPORT std::optional<char32_t> takeUtf8CodePoint(std::string_view &text);

/// As `target += toUtf8(text)`, without the string in between.
TAVORIN_EXPORT void appendUtf8(std::string &target, std::wstring_view text);

/// The units of stored UTF-16LE, as they are. An odd last byte is dropped.
[[nodiscard]] TAVORIN_EXPORT std::u16string fromUtf16Le(Bytes bytes);
/// Without a byte order mark or a terminator.
[[nodiscard]] TAVORIN_EXPORT std::vector<std::uint8_t> toUtf16Le(std::u16string_view text);

} // namespace tavorin::platform
