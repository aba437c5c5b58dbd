/*
 * Writing goes straight through `QDataStream`, while both ways of reading share one separate
 * reader and the same stream version, and differ only in whether pictures are decoded.
 */
#include "CacheValue_p.h"

#include <tavorin/platform/VariantStream_p.h>

namespace tavorin::cachevalue {

QByteArray write(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << value;
    return bytes;
}

std::optional<QVariant> read(const QByteArray &bytes, Refusal *refusal)
{
    platform::variantstream::Reading reading =
        platform::variantstream::read(bytes, kStreamVersion, platform::variantstream::Pictures::Decode);
    // A value can come back with a pixmap left out, and is then refused rather than passed on
    // incomplete.
    if (reading.value && !reading.leftOutAPixmap)
        return std::move(reading.value);
    if (refusal)
        *refusal = reading.value ? Refusal::NeedsGuiThread : Refusal::Damaged;
    return std::nullopt;
}

bool isReadable(const QByteArray &bytes)
{
    return platform::variantstream::read(bytes, kStreamVersion, platform::variantstream::Pictures::Skip)
        .value.has_value();
}

} // namespace tavorin::cachevalue
