#include "GifFile.h"

#include <QHash>
#include <QtEndian>

#include <map>

namespace {

constexpr int kPaletteBits = 8;
constexpr int kPaletteSize = 1 << kPaletteBits;
constexpr int kTransparentIndex = 0;
// Below this a pixel is left out; above it, laid over white, it keeps its faint tint and its smooth edge.
constexpr int kFirstVisibleAlpha = 8;
constexpr int kMaxCodeBits = 12;
constexpr int kMaxCode = (1 << kMaxCodeBits) - 1;
constexpr int kClearCode = kPaletteSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kMaxSubBlock = 255;
constexpr int kMsPerDelayUnit = 10;

void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

QRgb overWhite(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    const auto mix = [alpha](int part) { return (part * alpha + 255 * (255 - alpha)) / 255; };
    return qRgb(mix(qRed(pixel)), mix(qGreen(pixel)), mix(qBlue(pixel)));
}

/// The palette: the colours that occur, with fewer bits for each part until they fit beside the transparent entry.
class Palette
{
public:
    explicit Palette(const QList<QImage> &frames)
    {
        for (m_dropBits = 0; m_dropBits < 8; ++m_dropBits) {
            m_index.clear();
            m_colours = {0};
            for (const QImage &frame : frames) {
                for (int y = 0; y < frame.height(); ++y) {
                    const auto *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
                    for (int x = 0; x < frame.width(); ++x) {
                        if (qAlpha(row[x]) < kFirstVisibleAlpha)
                            continue;
                        const QRgb key = reduce(overWhite(row[x]));
                        if (!m_index.contains(key)) {
                            m_index.insert(key, m_colours.size());
                            m_colours.append(key);
                        }
                    }
                }
            }
            if (m_colours.size() <= kPaletteSize)
                return;
        }
    }

    int indexOf(QRgb pixel) const
    {
        return qAlpha(pixel) < kFirstVisibleAlpha ? kTransparentIndex : m_index.value(reduce(overWhite(pixel)));
    }

    QByteArray table() const
    {
        QByteArray out(3 * kPaletteSize, '\0');
        for (int i = 0; i < m_colours.size(); ++i) {
            out[3 * i] = char(qRed(m_colours[i]));
            out[3 * i + 1] = char(qGreen(m_colours[i]));
            out[3 * i + 2] = char(qBlue(m_colours[i]));
        }
        return out;
    }

private:
    QRgb reduce(QRgb colour) const
    {
        const int mask = 0xff & ~((1 << m_dropBits) - 1);
        return qRgb(qRed(colour) & mask, qGreen(colour) & mask, qBlue(colour) & mask);
    }

    int m_dropBits = 0;
    QHash<QRgb, int> m_index;
    QList<QRgb> m_colours;
};

/// Codes of variable width, least significant bit first, cut into the sub-blocks of the format.
class CodeWriter
{
public:
    void write(int code, int bits)
    {
        m_pending |= quint32(code) << m_pendingBits;
        m_pendingBits += bits;
        while (m_pendingBits >= 8) {
            m_bytes.append(char(m_pending & 0xff));
            m_pending >>= 8;
            m_pendingBits -= 8;
        }
    }

    QByteArray finish()
    {
        if (m_pendingBits > 0)
            m_bytes.append(char(m_pending & 0xff));
        QByteArray out;
        for (int at = 0; at < m_bytes.size(); at += kMaxSubBlock) {
            const QByteArray block = m_bytes.mid(at, kMaxSubBlock);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append(char(0));
        return out;
    }

private:
    QByteArray m_bytes;
    quint32 m_pending = 0;
    int m_pendingBits = 0;
};

// LZW as the format has it: after each code the decoder's next free code goes up by one, and the code width grows
// when that reaches the next power of two. The encoder counts the same way so that both widen at the same code.
QByteArray compress(const QByteArray &indices)
{
    CodeWriter writer;
    std::map<std::pair<int, int>, int> table;
    int bits = kPaletteBits + 1;
    int lastCode = kEndCode;
    writer.write(kClearCode, bits);
    const auto countCode = [&] {
        ++lastCode;
        if (lastCode >= (1 << bits) && bits < kMaxCodeBits)
            ++bits;
    };
    int current = quint8(indices[0]);
    for (int i = 1; i < indices.size(); ++i) {
        const int next = quint8(indices[i]);
        if (const auto found = table.find({current, next}); found != table.end()) {
            current = found->second;
            continue;
        }
        writer.write(current, bits);
        table[{current, next}] = lastCode + 1;
        countCode();
        if (lastCode == kMaxCode) {
            writer.write(kClearCode, bits);
            table.clear();
            bits = kPaletteBits + 1;
            lastCode = kEndCode;
        }
        current = next;
    }
    writer.write(current, bits);
    countCode();
    writer.write(kEndCode, bits);
    QByteArray out;
    out.append(char(kPaletteBits));
    out.append(writer.finish());
    return out;
}

} // namespace

QByteArray encodeGifFile(const QList<QImage> &frames, int frameDelayMs)
{
    QList<QImage> argb;
    for (const QImage &frame : frames)
        argb.append(frame.convertToFormat(QImage::Format_ARGB32));
    const Palette palette(argb);
    const QSize size = argb.first().size();

    QByteArray out("GIF89a");
    putU16(out, quint16(size.width()));
    putU16(out, quint16(size.height()));
    out.append(char(0x80 | ((kPaletteBits - 1) << 4) | (kPaletteBits - 1))); // global palette of 256 colours
    out.append(char(kTransparentIndex));
    out.append(char(0));
    out.append(palette.table());
    // Loop for ever.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
    putU16(out, 0);
    out.append(char(0));

    for (const QImage &frame : argb) {
        // Graphic control: each frame replaces the last (disposal 2), with the transparent entry.
        out.append("\x21\xf9\x04\x09", 4);
        putU16(out, quint16(frameDelayMs / kMsPerDelayUnit));
        out.append(char(kTransparentIndex));
        out.append(char(0));
        out.append(char(0x2c));
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, quint16(size.width()));
        putU16(out, quint16(size.height()));
        out.append(char(0));
        QByteArray indices;
        indices.reserve(size.width() * size.height());
        for (int y = 0; y < size.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                indices.append(char(palette.indexOf(row[x])));
        }
        out.append(compress(indices));
    }
    out.append(char(0x3b));
    return out;
}
