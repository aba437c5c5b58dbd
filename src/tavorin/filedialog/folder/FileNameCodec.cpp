/*
 * Carries file name bytes through QString and back without loss, and replaces the odd bytes only
 * in text meant for display. Decoding measures each sequence first, then either decodes it or
 * escapes a single byte; encoding turns those escapes back into the same bytes. Both directions
 * can resume in the middle of a character through the converter state. The decoder, the encoder
 * and displayedFileName() share one escape range and must agree on it: a low surrogate counts as
 * an escape only when no high surrogate precedes it.
 */
#include "FileNameCodec_p.h"

#include <QTextCodec>

namespace tavorin::filedialog {
namespace {

constexpr int kUtf8Mib = 106;
/// Outside IANA's numbers, so that no look-up by number finds this codec in place of UTF-8.
constexpr int kOwnMib = -106;
/// A byte b that is no UTF-8 becomes kEscapeBase + b, which is U+DC80 to U+DCFF since b is at least 0x80.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;
constexpr char kUnencodable = '?';

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

/// The length of the valid sequence that begins at `bytes`, 0 when it is invalid, or -1 when the bytes end in a
/// valid beginning of one.
int sequenceLength(const uchar *bytes, qsizetype available)
{
    const uchar lead = bytes[0];
    int length = 0;
    uchar low = 0x80; // the bounds of the second byte, which exclude overlong forms, surrogates and beyond U+10FFFF
    uchar high = 0xBF;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms, so they end as
    // invalid below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        // Checked byte by byte, so a wrong byte is reported before the missing ones: E0 80 gives 0
        // although a third byte is absent, while E0 A0 gives -1.
        if (i >= available)
            return -1;
        const uchar byte = bytes[i];
        if (i == 1 ? (byte < low || byte > high) : !isContinuation(byte))
            return 0;
    }
    return length;
}

// Expects a length of 1 to 4 that sequenceLength() has approved. C3 A9 gives 0x03, then (0x03 <<
// 6) | 0x29 = U+00E9.
char32_t decodeSequence(const uchar *bytes, int length)
{
    static constexpr uchar kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = bytes[0] & kLeadMasks[length];
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (bytes[i] & 0x3F);
    return code;
}

// Does not check for surrogates: a lone one would come out as three bytes that are not valid
// UTF-8, so callers sort those out first.
void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

/// UTF-8 in which the bytes of invalid sequences survive as lone surrogates. A converter state keeps the bytes of a
/// sequence that a chunk ends in, or a high surrogate, in its first data word.
class EscapingUtf8Codec final : public QTextCodec
{
public:
    QByteArray name() const override { return QByteArrayLiteral("x-utf-8-escaping"); }
    int mibEnum() const override { return kOwnMib; }

protected:
    QString convertToUnicode(const char *input, int length, ConverterState *state) const override
    {
        QByteArray bytes;
        if (state && state->remainingChars > 0) {
            for (int i = 0; i < state->remainingChars; ++i)
                bytes += char((state->state_data[0] >> (8 * i)) & 0xFF);
            state->remainingChars = 0;
            // Must be zero again, since the bytes of a new unfinished sequence are OR-ed into this
            // word.
            state->state_data[0] = 0;
        }
        bytes.append(input, length);

        QString out;
        out.reserve(bytes.size());
        const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
        const qsizetype size = bytes.size();
        for (qsizetype i = 0; i < size;) {
            const int sequence = sequenceLength(data + i, size - i);
            if (sequence == -1 && state) {
                // The first byte goes lowest, matching the loop that restores them: E2 82 is kept
                // as 0x82E2 with a count of 2. At most three bytes can be left over, so one word
                // is enough.
                for (qsizetype k = i; k < size; ++k)
                    state->state_data[0] |= uint(data[k]) << (8 * (k - i));
                state->remainingChars = int(size - i);
                break;
            }
            // Without a state, an unfinished sequence lands here too. Only one byte is consumed,
            // so that a valid character right after it is still found: C3 41 becomes U+DCC3 and
            // "A".
            if (sequence <= 0) {
                out += QChar(char16_t(kEscapeBase + data[i]));
                ++i;
                continue;
            }
            const char32_t code = decodeSequence(data + i, sequence);
            if (QChar::requiresSurrogates(code)) {
                out += QChar(QChar::highSurrogate(code));
                out += QChar(QChar::lowSurrogate(code));
            } else {
                out += QChar(char16_t(code));
            }
            i += sequence;
        }
        return out;
    }

    QByteArray convertFromUnicode(const QChar *input, int length, ConverterState *state) const override
    {
        QByteArray out;
        out.reserve(length * 3);
        char16_t pending = 0;
        if (state && state->remainingChars > 0) {
            pending = char16_t(state->state_data[0]);
            state->remainingChars = 0;
            state->state_data[0] = 0;
        }
        const auto unencodable = [&] {
            out += kUnencodable;
            if (state)
                ++state->invalidChars;
        };
        for (int i = 0; i < length; ++i) {
            const char16_t unit = input[i].unicode();
            if (pending) {
                const char16_t high = std::exchange(pending, 0);
                if (QChar::isLowSurrogate(unit)) {
                    appendUtf8(out, QChar::surrogateToUcs4(high, unit));
                    continue;
                }
                // The high surrogate had no partner; the current unit is still encoded on its own
                // below.
                unencodable();
            }
            if (QChar::isHighSurrogate(unit)) {
                // Waits for the partner in the next unit or, with a state, in the next chunk.
                if (i + 1 < length || state)
                    pending = unit;
                else
                    unencodable();
            } else if (unit >= kFirstEscape && unit <= kLastEscape) {
                // U+DCFF gives back the byte FF.
                out += char(unit - kEscapeBase);
            } else if (QChar::isLowSurrogate(unit)) {
                unencodable();
            } else {
                appendUtf8(out, unit);
            }
        }
        // Nonzero here only with a state, because without one a high surrogate in last place is
        // never stored.
        if (pending) {
            state->remainingChars = 1;
            state->state_data[0] = pending;
        }
        return out;
    }
};

} // namespace

void keepFileNamesIntact()
{
    // The static's initializer runs once, even when threads call this together.
    static const bool done = [] {
        if (const QTextCodec *locale = QTextCodec::codecForLocale(); locale && locale->mibEnum() == kUtf8Mib)
            QTextCodec::setCodecForLocale(new EscapingUtf8Codec); // Qt's registry of codecs owns it.
        return true;
    }();
    Q_UNUSED(done)
}

// For display only: different bytes all turn into the same character, so the result cannot serve
// to find the file.
QString displayedFileName(const QString &name)
{
    QString shown = name;
    for (int i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown.at(i).unicode();
        // U+1F480 is stored as D83D DC80, whose second half lies in the escape range but belongs
        // to a real character.
        const bool paired = i > 0 && QChar::isHighSurrogate(shown.at(i - 1).unicode());
        if (unit >= kFirstEscape && unit <= kLastEscape && !paired)
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

} // namespace tavorin::filedialog
