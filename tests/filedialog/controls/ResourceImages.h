#pragma once

#include <support/Sandbox.h>
#include <support/TestFiles.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>

namespace tavorin::test {

/// Writes an image of one colour where the dialog looks for "resource/filedialog/<relative>" and answers its path.
inline QString writeResourceImage(const QString &relative, QRgb color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A staged image is a link: replace it, never write through it.
    return writeFile(installationPath("mui/default/resource/filedialog/" + relative), png);
}

/// One frame of a GIF: a colour over the whole image, shown for `delay` hundredths of a second.
struct GifFrame
{
    QRgb color;
    int delay;
};

/// An animated GIF of `size` pixels, one colour per frame, made byte by byte: nothing in Qt writes GIFs.
inline QByteArray animatedGif(QSize size, const QList<GifFrame> &frames)
{
    QByteArray gif("GIF89a");
    const auto word = [&](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char((value >> 8) & 0xFF));
    };
    word(size.width());
    word(size.height());
    gif.append(char(0x00)); // no global colour table
    gif.append(char(0x00));
    gif.append(char(0x00));
    // Netscape loop block: play for ever.
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const GifFrame &frame : frames) {
        gif.append("\x21\xF9\x04\x00", 4); // graphic control: no transparency, no disposal
        word(frame.delay);
        gif.append("\x00\x00", 2);
        gif.append(char(0x2C));
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        gif.append(char(0x80)); // a local table of two colours
        gif.append(char(qRed(frame.color)));
        gif.append(char(qGreen(frame.color)));
        gif.append(char(qBlue(frame.color)));
        gif.append(3, char(0));
        // LZW of code size 2 (codes of 3 bits): a clear code before every pixel keeps the code table from growing.
        constexpr int kMinimumCodeSize = 2;
        constexpr int kClear = 4;
        constexpr int kEnd = 5;
        constexpr int kCodeBits = 3;
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        const auto emitCode = [&](int code) {
            bits |= quint32(code) << count;
            count += kCodeBits;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        for (int pixel = 0; pixel < size.width() * size.height(); ++pixel) {
            emitCode(kClear);
            emitCode(0);
        }
        emitCode(kEnd);
        if (count > 0)
            data.append(char(bits & 0xFF));
        gif.append(char(kMinimumCodeSize));
        for (int offset = 0; offset < data.size(); offset += 255) {
            const QByteArray block = data.mid(offset, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3B));
    return gif;
}

} // namespace tavorin::test
