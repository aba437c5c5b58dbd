#pragma once

#include <QColor>

#include <cstdint>

namespace tavorin::filedialog {

/// Where green and blue lie in a 0xBBGGRR value.
inline constexpr unsigned kColorRefGreenShift = 8;
inline constexpr unsigned kColorRefBlueShift = 16; ///< Where blue lies in a 0xBBGGRR value.

/// A colour written as the dialog's designs give it: 0xBBGGRR, blue in the high byte and red in the low one. So
/// 0xB88259 is a blue.
[[nodiscard]] constexpr QRgb fromColorRef(std::uint32_t colorRef)
{
    constexpr unsigned kByte = 0xff;
    return qRgb(int(colorRef & kByte), int((colorRef >> kColorRefGreenShift) & kByte),
                int((colorRef >> kColorRefBlueShift) & kByte));
}

/// The 0xBBGGRR value of a colour, as the dialog keeps its colours.
[[nodiscard]] constexpr std::uint32_t toColorRef(QRgb rgb)
{
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << kColorRefGreenShift
        | std::uint32_t(qBlue(rgb)) << kColorRefBlueShift;
}

static_assert(fromColorRef(0xB88259) == qRgb(0x59, 0x82, 0xB8));
static_assert(toColorRef(qRgb(0x59, 0x82, 0xB8)) == 0xB88259);

} // namespace tavorin::filedialog
