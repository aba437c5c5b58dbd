/*
 * Reads and writes colours with a trailing alpha, which is split off before Qt parses the rest.
 */
#include "ColorText_p.h"

namespace tavorin::colorText {
namespace {

constexpr qsizetype kOpaqueLength = 7;
constexpr qsizetype kAlphaLength = 2;
constexpr int kHexadecimal = 16;

} // namespace

QColor parse(QStringView text)
{
    QColor color(text.left(std::min(text.size(), kOpaqueLength)));
    // "#11223380" gets alpha 128. With any length but nine, characters after the seventh are
    // ignored; alpha digits that are not hexadecimal count as 0.
    if (color.isValid() && text.size() == kOpaqueLength + kAlphaLength)
        color.setAlpha(text.mid(kOpaqueLength).toString().toUShort(nullptr, kHexadecimal));
    return color;
}

QString format(const QColor &color)
{
    return QString::asprintf("#%02x%02x%02x%02x", color.red(), color.green(), color.blue(), color.alpha());
}

} // namespace tavorin::colorText
