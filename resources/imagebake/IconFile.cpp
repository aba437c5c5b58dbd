#include "IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr int kBitmapHeaderSize = 40;
constexpr int kLargestSize = 256;
constexpr int kSmallestPngSize = 64;
constexpr quint16 kIconType = 1;
constexpr quint16 kBitsPerPixel = 32;
constexpr int kOpaqueFromAlpha = 1;

void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void putU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// A bitmap entry: the header gives twice the height, for the colour rows and the mask rows, both bottom-up.
QByteArray bitmapEntry(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    putU32(out, kBitmapHeaderSize);
    putU32(out, quint32(size));
    putU32(out, quint32(2 * size));
    putU16(out, 1);
    putU16(out, kBitsPerPixel);
    putU32(out, 0); // no compression
    putU32(out, quint32(size * size * 4 + size * maskStride));
    for (int unused = 0; unused < 4; ++unused)
        putU32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < size; ++x)
            putU32(out, row[x]); // little-endian ARGB is the B, G, R, A order of the format
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            if (qAlpha(row[x]) < kOpaqueFromAlpha)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(mask);
    }
    return out;
}

QByteArray pngEntry(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

} // namespace

QByteArray encodeIconFile(const QList<QImage> &images)
{
    QList<QByteArray> entries;
    for (const QImage &image : images) {
        Q_ASSERT(image.width() == image.height() && image.width() <= kLargestSize);
        entries.append(image.width() < kSmallestPngSize ? bitmapEntry(image) : pngEntry(image));
    }
    QByteArray out;
    putU16(out, 0);
    putU16(out, kIconType);
    putU16(out, quint16(images.size()));
    quint32 offset = kDirectorySize + kEntrySize * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        out.append(char(size == kLargestSize ? 0 : size)); // 0 stands for 256
        out.append(char(size == kLargestSize ? 0 : size));
        out.append(char(0)); // no palette
        out.append(char(0));
        putU16(out, 1);
        putU16(out, kBitsPerPixel);
        putU32(out, quint32(entries[i].size()));
        putU32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}
