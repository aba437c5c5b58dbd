#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavorin {

/// A view of raw bytes that someone else owns.
using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

/// The bytes of a `QByteArray`, a `std::string` or any other contiguous run of characters.
template<typename Chars>
[[nodiscard]] Bytes asBytes(const Chars &chars)
{
    static_assert(sizeof(*chars.data()) == 1);
    return {reinterpret_cast<const std::uint8_t *>(chars.data()), static_cast<std::size_t>(chars.size())};
}

template<typename Chars>
[[nodiscard]] MutableBytes asMutableBytes(Chars &chars)
{
    static_assert(sizeof(*chars.data()) == 1);
    return {reinterpret_cast<std::uint8_t *>(chars.data()), static_cast<std::size_t>(chars.size())};
}

[[nodiscard]] inline std::string_view asChars(Bytes bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

} // namespace tavorin
