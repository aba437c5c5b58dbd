#include "Unicode.h"

#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/ByteWriter.h>

#include <algorithm>
#include <array>
#include <bit>

namespace tavorin::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kFirstPairedCodePoint = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogatePayload = (1 << kSurrogateBits) - 1;

constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationMark = 0x80;
constexpr char32_t kContinuationPayload = (1 << kContinuationBits) - 1;

/// The forms of UTF-8, by their number of continuation bytes.
struct Utf8Form
{
    char32_t firstCodePoint;
    std::uint8_t leadMark;
};
constexpr std::array<Utf8Form, 4> kUtf8Forms = {{{0, 0}, {0x80, 0xC0}, {0x800, 0xE0}, {0x10000, 0xF0}}};

bool isSurrogate(char32_t unit, char32_t kind)
{
    return (unit & ~kSurrogatePayload) == kind;
}

char32_t validated(char32_t code)
{
    const bool invalid =
        code > kLastCodePoint || isSurrogate(code, kHighSurrogates) || isSurrogate(code, kLowSurrogates);
    return invalid ? kReplacement : code;
}

template<typename Unit>
char32_t takeUnit(std::basic_string_view<Unit> &text)
{
    const auto unit = static_cast<std::make_unsigned_t<Unit>>(text.front());
    text.remove_prefix(1);
    return unit;
}

char32_t takeCodePoint(std::wstring_view &text)
{
    return validated(takeUnit(text));
}

char32_t takeCodePoint(std::u16string_view &text)
{
    const char32_t unit = takeUnit(text);
    if (!isSurrogate(unit, kHighSurrogates) || text.empty() || !isSurrogate(text.front(), kLowSurrogates))
        return validated(unit);
    return kFirstPairedCodePoint + ((unit - kHighSurrogates) << kSurrogateBits) + (takeUnit(text) - kLowSurrogates);
}

char32_t takeCodePoint(std::string_view &text)
{
    return takeUtf8CodePoint(text).value_or(kReplacement);
}

void append(std::wstring &text, char32_t code)
{
    text.push_back(static_cast<wchar_t>(code));
}

void append(std::u16string &text, char32_t code)
{
    if (code >= kFirstPairedCodePoint) {
        text.push_back(static_cast<char16_t>(kHighSurrogates + ((code - kFirstPairedCodePoint) >> kSurrogateBits)));
        code = kLowSurrogates + (code & kSurrogatePayload);
    }
    text.push_back(static_cast<char16_t>(code));
}

void append(std::string &text, char32_t code)
{
    std::size_t following = 0;
    while (following + 1 < kUtf8Forms.size() && code >= kUtf8Forms[following + 1].firstCodePoint)
        ++following;
    text.push_back(static_cast<char>(kUtf8Forms[following].leadMark | code >> (following * kContinuationBits)));
    while (following-- > 0) {
        const char32_t payload = code >> (following * kContinuationBits) & kContinuationPayload;
        text.push_back(static_cast<char>(kContinuationMark | payload));
    }
}

template<typename Result, typename Text>
Result convert(Text text)
{
    Result result;
    result.reserve(text.size());
    while (!text.empty())
        append(result, takeCodePoint(text));
    return result;
}

} // namespace

std::optional<char32_t> takeUtf8CodePoint(std::string_view &text)
{
    const auto lead = static_cast<std::uint8_t>(takeUnit(text));
    const std::size_t length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > kUtf8Forms.size())
        return std::nullopt;

    const Utf8Form &form = kUtf8Forms[length - 1];
    char32_t code = lead - form.leadMark;
    for (std::size_t i = 1; i < length; ++i) {
        if (text.empty() || (static_cast<std::uint8_t>(text.front()) & ~kContinuationPayload) != kContinuationMark)
            return std::nullopt;
        code = code << kContinuationBits | (takeUnit(text) & kContinuationPayload);
    }
    if (code < form.firstCodePoint || validated(code) != code)
        return std::nullopt;
    return code;
}

std::string toUtf8(std::wstring_view text)
{
    return convert<std::string>(text);
}

std::string toUtf8(std::u16string_view text)
{
    return convert<std::string>(text);
}

std::u16string toUtf16(std::string_view text)
{
    return convert<std::u16string>(text);
}

std::u16string toUtf16(std::wstring_view text)
{
    return convert<std::u16string>(text);
}

std::wstring toWide(std::string_view text)
{
    return convert<std::wstring>(text);
}

std::wstring toWide(std::u16string_view text)
{
    return convert<std::wstring>(text);
}

void appendUtf8(std::string &target, std::wstring_view text)
{
    // Most text is ASCII, which only has to be narrowed.
    const auto asciiEnd =
        std::ranges::find_if(text, [](char32_t code) { return code >= kUtf8Forms[1].firstCodePoint; });
    const std::size_t start = target.size();
    target.resize(start + (asciiEnd - text.begin()));
    std::copy(text.begin(), asciiEnd, &target[start]);

    for (text = {asciiEnd, text.end()}; !text.empty();)
        append(target, takeCodePoint(text));
}

std::u16string fromUtf16Le(Bytes bytes)
{
    ByteReader reader(bytes);
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    for (char16_t &unit : text)
        unit = reader.read<std::uint16_t>();
    return text;
}

std::vector<std::uint8_t> toUtf16Le(std::u16string_view text)
{
    ByteWriter writer;
    for (const char16_t unit : text)
        writer.write<std::uint16_t>(unit);
    return writer.take();
}

} // namespace tavorin::platform
