#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

/// A looping animated GIF of the given frames, all of one size, each shown for the given time. Pixels less than half
/// covered become transparent; the others are laid over white, the colour of the boxes that the animations play in.
[[nodiscard]] QByteArray encodeGifFile(const QList<QImage> &frames, int frameDelayMs);
