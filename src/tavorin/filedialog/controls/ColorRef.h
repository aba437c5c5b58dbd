#pragma once

#include <QColor>

#include <cstdint>

namespace tavorin::filedialog {

/// A colour written as the dialog's designs give it: 0xBBGGRR, blue in the high byte and red in the low one. So
/// 0xB88259 is a blue.
[[nodiscard]] constexpr QRgb fromColorRef(std::uint32_t colorRef)
{
    constexpr unsigned kByte = 0xff;
    constexpr unsigned kGreenShift = 8;
    constexpr unsigned kBlueShift = 16;
    return qRgb(int(colorRef & kByte), int((colorRef >> kGreenShift) & kByte), int((colorRef >> kBlueShift) & kByte));
}

/// The 0xBBGGRR value of a colour, as the dialog keeps its colours.
[[nodiscard]] constexpr std::uint32_t toColorRef(QRgb rgb)
{
    constexpr unsigned kGreenShift = 8;
    constexpr unsigned kBlueShift = 16;
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << kGreenShift
        | std::uint32_t(qBlue(rgb)) << kBlueShift;
}

static_assert(fromColorRef(0xB88259) == qRgb(0x59, 0x82, 0xB8));
static_assert(toColorRef(qRgb(0x59, 0x82, 0xB8)) == 0xB88259);

} // namespace tavorin::filedialog
