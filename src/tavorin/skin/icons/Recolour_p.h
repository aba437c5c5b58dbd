#pragma once

#include <QColor>
#include <QImage>

namespace tavorin {

/// Gives every pixel the hue and saturation of `color`. It keeps its own lightness and alpha.
[[nodiscard]] QImage recolourImage(const QImage &image, const QColor &color);

/// Fills the elements that have a class "skinbase..." with `baseColor`, and those with a class "skintheme..." with
/// `themeColor`. An invalid colour leaves its elements alone, and text that is no XML comes back as it is.
[[nodiscard]] QByteArray recolourSvg(const QByteArray &svg, const QColor &baseColor, const QColor &themeColor);

} // namespace tavorin
