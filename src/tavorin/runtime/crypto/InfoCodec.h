#pragma once

#include <tavorin/Export.h>

#include <cstdint>
#include <vector>

namespace zrt::infocodec {

/// Turns a short binary record into the text that the suite's servers read. The record is padded with zeros to a
/// multiple of 16 bytes and enciphered with IDEA under the 16 bytes at `key`. Two bytes of the cipher text's MD5 and
/// `tag` are appended, some of their bits change places with bits of the cipher text, and all is written by `C64Codec`.
///
/// False, with `text` untouched, for an empty record or a null pointer.
[[nodiscard]] TAVORIN_EXPORT bool encode(const unsigned char *record, std::uint32_t size, const unsigned char *key,
                                         unsigned char tag, std::vector<unsigned char> &text);

} // namespace zrt::infocodec
