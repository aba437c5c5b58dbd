/*
 * Builds byte strings in QDataStream's layout of a QVariant: a type number, a null flag, then the
 * type's own data. streamed() writes them field by field, so that a count or length can contradict
 * the bytes after it. Pictures come from pngFile(), which rewrites the size in a valid one-pixel
 * PNG, and iconValue() wraps such a file in an icon.
 */
#include "HostileCacheValues.h"

#include <tavorin/runtime/crypto/KCrc32_p.h>

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QSize>
#include <QtEndian>

namespace tavorin::test {
namespace {

// Type numbers of the stream format.
constexpr quint32 kList = 9;
constexpr quint32 kString = 10;
constexpr quint32 kStringList = 11;
constexpr quint32 kInt = 2;
constexpr quint32 kEasingCurve = 29;
constexpr quint32 kColor = 67;
constexpr quint32 kIcon = 69;
constexpr quint32 kImage = 70;
constexpr quint32 kUserType = 127;
constexpr qint8 kNotNull = 0;
constexpr qint32 kHasPicture = 1;
constexpr quint32 kMostElements = 0x7fffffff;
// One level is 4 + 1 + 4 = 9 bytes: a list of one element, which is the next level. A reader that
// recurses for each level needs 100,000 nested calls for these 900,000 bytes.
constexpr int kDeepNesting = 100'000;
/// No kind of colour has this number.
constexpr qint8 kNoColourSpec = 99;

constexpr int kPngSignatureLength = 8;
constexpr int kChunkHeaderLength = 8;
constexpr int kIhdrLength = 13;
constexpr int kCrcLength = 4;
// The end chunk has no data, so cutting 8 + 4 = 12 bytes removes exactly that chunk.
constexpr int kIendLength = kChunkHeaderLength + kCrcLength;

// Fields go out in argument order, each as wide as its C++ type: quint32(1) takes four bytes,
// quint8(45) one. A QByteArray or C string would get its length in front, so callers append raw
// bytes with + instead.
template<typename... Fields>
QByteArray streamed(const Fields &...fields)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_6);
    (stream << ... << fields);
    return bytes;
}

} // namespace

// QIcon's modes run from 0 to 3, so 4 is the first that is none.
QByteArray iconValue(const QByteArray &png, quint32 mode)
{
    constexpr quint32 kOff = 1;
    return streamed(kIcon, kNotNull, QStringLiteral("QPixmapIconEngine"), qint32(1), kHasPicture) + png
        + streamed(QString(), QSize(1, 1), mode, kOff);
}

QByteArray pngFile(quint32 width, quint32 height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::white);
    pixel.save(&buffer, "PNG");

    // The header is the first chunk: its size comes first, then its checksum over its type and data.
    char *header = png.data() + kPngSignatureLength + kChunkHeaderLength;
    qToBigEndian(width, header);
    qToBigEndian(height, header + sizeof(quint32));
    // Starts at 8 + 4 = 12, past the chunk's size field, and takes 4 + 13 = 17 bytes. This has to
    // follow the two writes above, as the checksum must cover the new size; with a stale one, a
    // reader could refuse the file before it looks at the size.
    const QByteArray typeAndData = png.mid(kPngSignatureLength + sizeof(quint32), sizeof(quint32) + kIhdrLength);
    qToBigEndian(KCrc32::calc(asBytes(typeAndData)), header + kIhdrLength);
    return png;
}

QMap<QString, QByteArray> hostileCacheValues()
{
    const QByteArray png = pngFile(1, 1);
    return {
        {"a list of 2^31 elements", streamed(kList, kNotNull, kMostElements)},
        {"a string list of 2^31 strings", streamed(kStringList, kNotNull, kMostElements)},
        {"lists nested 100,000 deep", streamed(kList, kNotNull, quint32(1)).repeated(kDeepNesting)},
        {"a type by its name", streamed(kUserType, kNotNull, "QEasingCurve")},
        {"an easing curve that names its function",
         streamed(kEasingCurve, kNotNull, quint8(45), quint64(~0ULL), false)},
        {"an icon by a plug-in's engine", streamed(kIcon, kNotNull, QStringLiteral("svg"), qint32(1))},
        {"an icon in a mode that is none", iconValue(png, 4)},
        {"an icon of 65535 × 65535 pixels", iconValue(pngFile(65535, 65535), 0)},
        {"a picture of 65535 × 65535 pixels", streamed(kImage, kNotNull, kHasPicture) + pngFile(65535, 65535)},
        {"a picture of 2^32 − 1 × 2^32 − 1 pixels", streamed(kImage, kNotNull, kHasPicture) + pngFile(~0U, ~0U)},
        {"a picture without its end", streamed(kImage, kNotNull, kHasPicture) + png.chopped(kIendLength)},
        {"a picture that is no PNG file", streamed(kImage, kNotNull, kHasPicture, QByteArray(64, 'P'))},
        {"a string cut short", streamed(kString, kNotNull, quint32(200)) + "abc"},
        {"a string of an odd length", streamed(kString, kNotNull, quint32(1)) + "a"},
        {"a number with bytes after it", streamed(kInt, kNotNull, qint32(7), qint32(8))},
        {"a colour of no kind",
         streamed(kColor, kNotNull, kNoColourSpec, quint16(0xffff), quint16(1), quint16(2), quint16(3), quint16(0))},
        {"a type of no number", streamed(quint32(0x1234), kNotNull, qint32(7))},
        {"nothing", QByteArray()},
    };
}

} // namespace tavorin::test
