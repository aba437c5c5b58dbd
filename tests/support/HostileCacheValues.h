#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace tavorin::test {

/// Values for the key/value cache's files, by what they do to Qt's own reader of a QVariant: each makes it crash,
/// reserve gigabytes, or load or call what the bytes name. The cache must read each as missing.
[[nodiscard]] QMap<QString, QByteArray> hostileCacheValues();

/// An icon of one pixmap, as Qt writes it into the cache.
[[nodiscard]] QByteArray iconValue(const QByteArray &png, quint32 mode);

/// A PNG file of `width` × `height` pixels, whose image data stands for a much smaller picture when the size is large.
[[nodiscard]] QByteArray pngFile(quint32 width, quint32 height);

} // namespace tavorin::test
