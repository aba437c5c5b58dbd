#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

/// An .ico file holding the given square images, each at most 256 pixels wide. Sizes below 64 are stored as 32-bit
/// bitmaps with their mask, which every reader understands; larger ones as PNG, which keeps the file small.
[[nodiscard]] QByteArray encodeIconFile(const QList<QImage> &images);
