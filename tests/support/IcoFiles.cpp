#include "IcoFiles.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace tavorin::test {
namespace {

// An icon file is a header, one directory entry for each image, then the images.
constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;
constexpr int kCountOffset = 4;
constexpr int kImageOffsetInEntry = 12;

} // namespace

QImage solidImage(int width, const QColor &color)
{
    QImage image(width, width, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QString writeIcoFile(const QString &path, const QList<QImage> &images)
{
    // Qt writes one image to a file; its entries and images are joined here.
    QByteArray entries;
    QByteArray data;
    const int imagesStart = kHeaderSize + kEntrySize * images.size();
    for (const QImage &image : images) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        const QByteArray single = buffer.data();
        QByteArray entry = single.mid(kHeaderSize, kEntrySize);
        qToLittleEndian<quint32>(imagesStart + data.size(), entry.data() + kImageOffsetInEntry);
        entries += entry;
        data += single.mid(kHeaderSize + kEntrySize);
    }
    QByteArray header = QByteArray::fromHex("000001000000");
    qToLittleEndian<quint16>(images.size(), header.data() + kCountOffset);
    return writeFile(path, header + entries + data);
}

} // namespace tavorin::test
