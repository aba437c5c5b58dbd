#include "PngFile_p.h"

#include <tavorin/platform/ByteReader.h>

#include <QtEndian>

#include <algorithm>
#include <array>

namespace tavorin::platform::pngfile {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 4> kHeader{'I', 'H', 'D', 'R'};
constexpr std::array<std::uint8_t, 4> kEnd{'I', 'E', 'N', 'D'};
constexpr std::size_t kHeaderLength = 13;
constexpr std::size_t kCrcLength = 4;
/// The PNG format's bound for a chunk's length, a width and a height.
constexpr std::uint32_t kLargestNumber = 0x7fffffff;

std::uint32_t bigEndian32(ByteReader &reader)
{
    const Bytes bytes = reader.readBytes(sizeof(std::uint32_t));
    return bytes.size() == sizeof(std::uint32_t) ? qFromBigEndian<std::uint32_t>(bytes.data()) : 0;
}

} // namespace

std::optional<Outline> outline(Bytes bytes)
{
    ByteReader reader(bytes);
    if (!std::ranges::equal(reader.readBytes(kSignature.size()), kSignature))
        return std::nullopt;

    std::optional<Outline> outline;
    while (reader.ok()) {
        const std::uint32_t length = bigEndian32(reader);
        const Bytes type = reader.readBytes(kHeader.size());
        ByteReader data(reader.readBytes(length));
        reader.skip(kCrcLength);
        if (!reader.ok() || length > kLargestNumber)
            return std::nullopt;

        if (!outline) {
            // The header is the first chunk.
            const std::uint64_t width = bigEndian32(data);
            const std::uint64_t height = bigEndian32(data);
            if (!std::ranges::equal(type, kHeader) || length != kHeaderLength || width == 0 || height == 0
                || width > kLargestNumber || height > kLargestNumber)
                return std::nullopt;
            outline = Outline{0, width * height};
        } else if (std::ranges::equal(type, kEnd)) {
            outline->length = reader.position();
            return outline;
        }
    }
    return std::nullopt;
}

} // namespace tavorin::platform::pngfile
