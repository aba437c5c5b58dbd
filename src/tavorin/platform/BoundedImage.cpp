/*
 * Decodes a picture only after its reported size has passed the limit.
 */
#include "BoundedImage.h"

#include <QImageReader>

namespace tavorin::platform {

QImage readBoundedImage(QImageReader &reader, qint64 mostPixels)
{
    const QSize size = reader.size();
    // Widened first, since 65536 by 65536 would overflow an int.
    if (!size.isValid() || qint64(size.width()) * size.height() > mostPixels)
        return {};
    return reader.read();
}

} // namespace tavorin::platform
