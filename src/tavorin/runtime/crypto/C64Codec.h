#pragma once

#include <tavorin/Export.h>

#include <QByteArray>

#include <vector>

/// The text form in which the suite sends bytes in a URL. Like Base64 it packs six bits into a character, but it takes
/// each byte's lowest bit first, adds no padding, and its alphabet is 0-9, A-Z, a-z, "-", "_" in that order.
namespace C64Codec {

/// Replaces the content of `text`.
TAVORIN_EXPORT void encode(const unsigned char *data, std::size_t size, std::vector<unsigned char> &text);

/// The text of `data`.
[[nodiscard]] TAVORIN_EXPORT QByteArray encode(const QByteArray &data);

} // namespace C64Codec
