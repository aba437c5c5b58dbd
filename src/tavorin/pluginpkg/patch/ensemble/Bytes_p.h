#pragma once

#include <tavorin/platform/ByteReader.h>

#include <string_view>

namespace ensemble {

using tavorin::Bytes;

/// Whether `size` bytes from `offset` on lie within `bytes`.
[[nodiscard]] inline bool holds(Bytes bytes, std::uint64_t offset, std::uint64_t size)
{
    return offset <= bytes.size() && size <= bytes.size() - offset;
}

/// The little-endian number at `offset`; 0 if it does not lie within `bytes`.
template<std::integral Number>
[[nodiscard]] Number numberAt(Bytes bytes, std::uint64_t offset)
{
    return tavorin::ByteReader(bytes, offset).read<Number>();
}

[[nodiscard]] inline bool startsWith(Bytes bytes, std::string_view prefix)
{
    return tavorin::asChars(bytes).starts_with(prefix);
}

} // namespace ensemble
