/*
 * Produces the packed streams that ArchiveBuilder puts into archives, along with contents suited
 * to branch filters. pack() has liblzma write raw streams without a container. splitBcj2() is a
 * small BCJ2 encoder: it parts code into main bytes, call targets and jump targets, and records in
 * a range-coded fourth stream which branches were converted.
 */
#include "Encoders.h"

#include <support/Test.h>

#include <tavorin/platform/Bytes.h>

#include <QtEndian>

#include <array>
#include <vector>

namespace tavorin::test {
namespace {

class RangeEncoder
{
public:
    // The probability is that of a 0 bit, in 2048ths, and moves by 1/32 of the remaining distance.
    // From 1024, a 1 leads to 992 and a 0 to 1056. A decoder has to make the same changes, so both
    // must start from equal values.
    void encode(quint32 &probability, bool bit)
    {
        const quint32 bound = (m_range >> 11) * probability;
        m_low += bit ? bound : 0;
        m_range = bit ? m_range - bound : bound;
        probability = bit ? probability - (probability >> 5) : probability + ((2048 - probability) >> 5);
        // Keeps the range at 2^24 or more, so that the 11-bit division above leaves enough
        // precision for the next bit.
        for (; m_range < 1U << 24; m_range <<= 8)
            shift();
    }

    QByteArray finish()
    {
        // Four shifts push out all 32 bits of m_low. No bit may be encoded afterwards.
        for (int i = 0; i < 4; ++i)
            shift();
        return m_output;
    }

private:
    void shift()
    {
        bool carry = m_low >> 32;
        // A carry adds 1 to the last byte written and moves on to the left while a byte rolls over
        // from FF to 00. The zero byte that m_output starts with stops it at the latest.
        for (char *byte = m_output.end(); carry;)
            carry = ++*--byte == 0;
        m_output += char(m_low >> 24);
        m_low = quint32(m_low << 8);
    }

    quint64 m_low = 0;
    quint32 m_range = 0xFFFFFFFF;
    QByteArray m_output = QByteArray(1, 0);
};

lzma_vli filterOf(Packing packing)
{
    if (packing == Packing::Lzma2)
        return LZMA_FILTER_LZMA2;
    return packing == Packing::Lzma ? LZMA_FILTER_LZMA1 : LZMA_FILTER_LZMA1EXT;
}

} // namespace

Packed pack(const QByteArray &data, Packing packing, const PackOptions &options)
{
    if (packing == Packing::Copy)
        return {{}, data};

    lzma_options_lzma settings{};
    lzma_lzma_preset(&settings, LZMA_PRESET_DEFAULT);
    settings.lc = options.lc;
    settings.lp = options.lp;
    settings.pb = options.pb;
    settings.dict_size = options.dictionarySize;
    const lzma_filter coder{filterOf(packing), &settings};
    // The filter runs before the main coder. Without one, the encoder is given the chain from
    // index 1, because LZMA_VLI_UNKNOWN at index 0 would end it at once.
    const std::array<lzma_filter, 3> chain = {{{options.filter, nullptr}, coder, {LZMA_VLI_UNKNOWN, nullptr}}};

    // LZMA2 has 1 property byte, LZMA 5. The buffer leaves room for noise, which grows when
    // packed, and is cut to the true size afterwards.
    Packed packed{QByteArray(packing == Packing::Lzma2 ? 1 : 5, 0), QByteArray(2 * data.size() + 100, 0)};
    std::size_t size = 0;
    EXPECT_EQ(lzma_properties_encode(&coder, asMutableBytes(packed.properties).data()), LZMA_OK);
    EXPECT_EQ(lzma_raw_buffer_encode(&chain[options.filter == LZMA_VLI_UNKNOWN ? 1 : 0], nullptr, asBytes(data).data(),
                                     data.size(), asMutableBytes(packed.stream).data(), &size, packed.stream.size()),
              LZMA_OK);
    packed.stream.truncate(int(size));
    return packed;
}

Bcj2Split splitBcj2(const QByteArray &code)
{
    Bcj2Split split;
    RangeEncoder encoder;
    // 256 contexts for E8, chosen by the byte before it, then one for E9 and one for conditional
    // jumps, all starting at one half.
    std::vector<quint32> probabilities(258, 1024);
    for (int i = 0; i < code.size();) {
        const quint8 previous = i > 0 ? code[i - 1] : 0;
        const quint8 opcode = code[i++];
        split.main += char(opcode);
        if (opcode != 0xE8 && opcode != 0xE9 && (previous != 0x0F || opcode >> 4 != 8))
            continue;

        // The index is already past the opcode. Operands at multiples of 3 stay in the main
        // stream, so both decisions occur. A branch too close to the end still needs its 0 bit, as
        // a decoder expects one for each branch opcode.
        const bool convert = i + 4 <= code.size() && i % 3 != 0;
        encoder.encode(probabilities[opcode == 0xE8 ? previous : (opcode == 0xE9 ? 256 : 257)], convert);
        if (convert) {
            std::array<char, 4> target;
            // Turns the relative operand into an absolute target, counted from the end of the
            // instruction and stored big-endian. An E8 at offset 0 with operand 0x10 gives 0x10 +
            // 1 + 4 = 0x15.
            qToBigEndian<quint32>(qFromLittleEndian<quint32>(code.data() + i) + i + 4, target.data());
            (opcode == 0xE8 ? split.calls : split.jumps).append(target.data(), 4);
            i += 4;
        }
    }
    split.decisions = encoder.finish();
    return split;
}

QByteArray machineCode(int size)
{
    // Real code from the running test program, starting a quarter of the way in. The result is
    // shorter than asked if the program ends first.
    const QByteArray program = readFile("/proc/self/exe");
    return program.mid(program.size() / 4, size);
}

QByteArray denseBranches(int size)
{
    // Mostly branch opcodes and bytes typical of short operands, with 0F and 85 to form
    // conditional jumps, so that branches often overlap.
    constexpr std::array<quint8, 10> kAlphabet = {0xE8, 0xE8, 0xE9, 0x00, 0xFF, 0x01, 0xFE, 0x0F, 0x85, 0xEB};
    QByteArray bytes = randomBytes(size);
    for (char &byte : bytes)
        byte = char(kAlphabet[quint8(byte) % kAlphabet.size()]);
    return bytes;
}

} // namespace tavorin::test
