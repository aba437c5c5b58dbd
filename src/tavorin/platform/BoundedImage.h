#pragma once

#include <QImage>

class QImageReader;

/// Pictures from files and bytes that others chose. A few bytes may name a picture of any size, as an SVG file or the
/// header of a PNG file does, and Qt makes the picture before it reads a pixel.
namespace tavorin::platform {

/// More pixels than any screen holds.
inline constexpr qint64 kMostImagePixels = qint64{8192} * 8192;

/// The picture that `reader` reads; a null one when it is none, when its size cannot be told before it is made, or
/// when it has more than `mostPixels`.
[[nodiscard]] QImage readBoundedImage(QImageReader &reader, qint64 mostPixels = kMostImagePixels);

} // namespace tavorin::platform
