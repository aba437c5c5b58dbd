#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

/// A looping animated GIF of the given frames, all of one size, each shown for the given time. Only pixels that are
/// all but invisible become transparent; the others are laid over white, the colour of the boxes that the animations
/// play in, so that faint parts and smooth edges stay.
[[nodiscard]] QByteArray encodeGifFile(const QList<QImage> &frames, int frameDelayMs);
