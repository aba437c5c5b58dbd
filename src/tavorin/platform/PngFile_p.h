#pragma once

#include <tavorin/platform/Bytes.h>

#include <cstdint>
#include <optional>

/// The outline of a PNG file, read without decoding it.
namespace tavorin::platform::pngfile {

struct Outline
{
    /// The file's bytes, from its signature to the end of its last chunk.
    std::size_t length = 0;
    std::uint64_t pixels = 0;
};

/// The outline of the PNG file that `bytes` start with; nothing when they start with none, or it is cut short.
/// Whatever follows the file is not looked at.
[[nodiscard]] std::optional<Outline> outline(Bytes bytes);

} // namespace tavorin::platform::pngfile
