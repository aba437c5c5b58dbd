/*
 * Packs data with liblzma, unpacks it with the LZMA and LZMA2 decoders and compares the result,
 * then damages properties and streams by hand and checks how they are refused. The tests reach the
 * decoders through decode(), which picks the decoder by the packing. decodeWith() then feeds the
 * input in pieces and raises the output limit step by step until the decoder ends, fails or runs
 * out of input.
 */
#include <pluginpkg/7z/Encoders.h>
#include <support/Test.h>

#include <tavorin/pluginpkg/7z/KLzma2Decoder_p.h>
#include <tavorin/pluginpkg/7z/KLzmaDecoder_p.h>

#include <vector>

namespace tavorin::test {
namespace {

constexpr std::size_t kAll = 1 << 30;

// The most input and output that one call gets. The defaults exceed any data here, so that a
// single call does all the work.
struct Steps
{
    std::size_t input = kAll;
    std::size_t output = kAll;
};

struct Decoded
{
    KLzmaOutcome outcome = KLzmaStatus::NotSpecified;
    QByteArray data;
};

template<typename Decoder>
Decoded decodeWith(const Packed &packed, std::size_t size, Steps steps)
{
    std::vector<std::uint8_t> block(size);
    Decoder decoder(block);
    KLzmaOutcome outcome = decoder.allocateProbs(asBytes(packed.properties));
    // When allocateProbs() refuses the properties, the loop does not run and its outcome is
    // returned.
    for (Bytes rest = asBytes(packed.stream); outcome.result == K7zResult::Ok;) {
        // A copy, so that the sanitizer sees a read past the piece.
        const std::vector<std::uint8_t> piece(rest.begin(), rest.begin() + std::min(steps.input, rest.size()));
        // With a size of 20 and 7 bytes of output per call the limits are 7, 14 and 20. Just the
        // last equals the size and asks for FinishEnd, which makes the decoder check that the
        // stream ends there.
        const std::size_t limit = std::min(size, decoder.position() + steps.output);
        Bytes input = piece;
        outcome =
            decoder.decodeToDic(limit, input, limit < size ? KLzmaFinishMode::FinishAny : KLzmaFinishMode::FinishEnd);
        // decodeToDic() leaves in input what it did not use, so the difference is what it
        // consumed. The unused bytes are offered again in the next piece.
        rest = rest.subspan(piece.size() - input.size());
        // A decoder that wants input stops the loop only when none is left. Otherwise the loop
        // ends when the decoder stopped short of the limit, as at an end mark, or when the limit
        // was the whole size. At a limit in between it goes on.
        if (outcome.status == KLzmaStatus::NeedsMoreInput ? rest.empty()
                                                          : decoder.position() < limit || limit == size) {
            // A successful decoding has to use up the whole stream.
            EXPECT_TRUE(rest.empty() || outcome.result != K7zResult::Ok);
            break;
        }
    }
    return {outcome, QByteArray(asChars(block).data(), int(decoder.position()))};
}

Decoded decode(Packing packing, const Packed &packed, std::size_t size, Steps steps = {})
{
    return (packing == Packing::Lzma2 ? decodeWith<KLzma2Decoder> : decodeWith<KLzmaDecoder>)(packed, size, steps);
}

/// Long runs, short periods, far matches and, for LZMA2, a stretch that gets stored between packed chunks and code
/// long enough that a packed chunk goes on with the state of the one before.
QByteArray variedData(Packing packing)
{
    const bool forLzma2 = packing == Packing::Lzma2;
    const QByteArray code = machineCode(forLzma2 ? 400000 : 20000);
    // The repeated start of the code gives the far match. For LZMA it lies 24200 bytes back (20000
    // + 1000 + 2000 + 1200), within a dictionary of 65536 bytes but not of 4096. For LZMA2 it lies
    // 542200 bytes back, which only the case with 1 << 20 can reach.
    return code + QByteArray(1000, 'x') + randomBytes(forLzma2 ? 140000 : 2000) + QByteArray("period").repeated(200)
        + code.left(5000) + denseBranches(3000);
}

/// An LZMA2 chunk that holds `data` with its own start, under any control byte.
QByteArray packedChunk(const QByteArray &data, quint8 control = 0xE0)
{
    // Chopping off the end byte lets chunks be joined. The header is the control byte, two bytes
    // of unpacked size, two of packed size and one of properties.
    QByteArray chunk = pack(data, Packing::Lzma2).stream.chopped(1);
    EXPECT_EQ(chunk.at(0), '\xE0');
    chunk[0] = char(control);
    // Control bytes below 0xC0 announce no properties, so the byte at offset 5 has to go.
    return control >= 0xC0 ? chunk : chunk.remove(5, 1);
}

TEST(Lzma, DecodesTheSameHoweverInputAndOutputAreCut)
{
    const std::pair<Packing, PackOptions> cases[] = {
        {Packing::Lzma, {}},
        {Packing::Lzma, {.lc = 0, .lp = 4, .pb = 4}},
        {Packing::LzmaWithoutMarker, {.lc = 4, .lp = 0, .pb = 0}},
        {Packing::LzmaWithoutMarker, {.lc = 1, .lp = 2, .pb = 1, .dictionarySize = 4096}},
        {Packing::Lzma2, {}},
        {Packing::Lzma2, {.lc = 2, .lp = 2, .pb = 3, .dictionarySize = 1 << 20}},
    };
    for (const auto &[packing, options] : cases) {
        const QByteArray data = variedData(packing);
        const Packed packed = pack(data, packing, options);
        for (const Steps steps : {Steps{}, Steps{.input = 1}, Steps{.input = 23, .output = 7}, Steps{.output = 300}}) {
            SCOPED_TRACE(testing::Message() << int(packing) << " lc " << options.lc << " by " << steps.input);
            const Decoded decoded = decode(packing, packed, data.size(), steps);
            EXPECT_EQ(decoded.outcome.status,
                      packing == Packing::LzmaWithoutMarker ? KLzmaStatus::MaybeFinishedWithoutMark
                                                            : KLzmaStatus::FinishedWithMark);
            EXPECT_TRUE(decoded.data == data);
        }
    }
}

TEST(Lzma, RefusesBadPropertiesAndStreams)
{
    // The first 5000 bytes are literals and the second 5000 repeat them at a distance of 5000. A
    // size of 100 therefore ends among literals and one of 5100 inside a match.
    const QByteArray data = randomBytes(5000).repeated(2);
    const auto [properties, stream] = pack(data, Packing::Lzma);
    const auto resultOf = [](const Packed &packed, int size) {
        return decode(Packing::Lzma, packed, size).outcome.result;
    };

    EXPECT_EQ(resultOf({properties.left(4), stream}, data.size()), K7zResult::Unsupported);
    // 0xE1 is 225, or 9 * 5 * 5, the first value beyond the valid combinations of lc, lp and pb.
    EXPECT_EQ(resultOf({'\xE1' + properties.mid(1), stream}, data.size()), K7zResult::Unsupported);
    EXPECT_EQ(resultOf({properties, '\1' + stream.mid(1)}, data.size()), K7zResult::DataError);
    EXPECT_EQ(resultOf({properties, stream}, 100), K7zResult::DataError) << "a literal at the limit";
    EXPECT_EQ(resultOf({properties, stream}, 5100), K7zResult::DataError) << "a match across the limit";
    // The first decision splits the range at 0x7FFFFC00. The code 0xC0000000 lies above it, which
    // means a match and leaves 0x40000400. The next splits at 0x40000000, so that comes out as a
    // repeat, with nothing yet to repeat.
    EXPECT_EQ(resultOf({properties, QByteArray::fromHex("00 C0000000") + QByteArray(20, 0)}, 1), K7zResult::DataError)
        << "a repeat before any output";

    // A dictionary size of zero is treated as 4096 bytes: the distance of 5000 is refused, while
    // one of 4096 just fits.
    const QByteArray noDictionary = properties.left(1) + QByteArray(4, 0);
    EXPECT_EQ(resultOf({noDictionary, stream}, data.size()), K7zResult::DataError) << "a match beyond the dictionary";
    EXPECT_EQ(resultOf({noDictionary, pack(randomBytes(4096).repeated(2), Packing::Lzma).stream}, 8192), K7zResult::Ok)
        << "the dictionary has at least 4096 bytes";
}

TEST(Lzma2, StartsAfreshAtEachDictionaryReset)
{
    const QByteArray first = QByteArray("first chunk ").repeated(9) + '\xFF';
    const QByteArray second = QByteArray("and another ").repeated(7);
    // Size fields hold the size less one, so 0000 stands for one byte. Control 02 stores "A" in
    // the current dictionary, 01 stores "B" after a reset, and 00 ends the stream.
    const QByteArray stream =
        packedChunk(first) + packedChunk(second) + QByteArray::fromHex("02 0000 41  01 0000 42  00");
    const QByteArray expected = first + second + "AB";
    EXPECT_EQ(decode(Packing::Lzma2, {"\x10", stream}, expected.size()).data, expected);
}

TEST(Lzma2, RefusesMalformedChunks)
{
    const QByteArray data(100, 'x');
    const QByteArray stored = QByteArray::fromHex("01 0003 00000000");
    const auto withByte = [](QByteArray chunk, int at, int value) {
        return chunk.replace(at, 1, QByteArray(1, char(value)));
    };
    const QByteArray chunk = packedChunk(data);
    // The last member is the block size. The stored chunk holds four bytes, one too many for a
    // block of 3. In the case of 204 bytes (100 + 4 + 100) it resets the dictionary, after which a
    // packed chunk must bring properties again, and 0xA0 brings none.
    const std::tuple<const char *, QByteArray, int> cases[] = {
        {"an unknown control byte", QByteArray::fromHex("03 0000 41"), 1},
        {"stored without a dictionary", QByteArray::fromHex("02 0000 41"), 1},
        {"stored beyond the block", stored, 3},
        {"packed without a dictionary", packedChunk(data, 0xC0), 100},
        {"packed without anything", packedChunk(data, 0x80), 100},
        {"no properties after a dictionary reset", chunk + stored + packedChunk(data, 0xA0), 204},
        {"lc + lp above 4", withByte(chunk, 5, 9 * 2 + 3), 100},
        {"packed beyond the block", chunk, 99},
        {"packed size too small", withByte(chunk, 4, chunk[4] - 1), 100},
        {"packed size too large", withByte(chunk, 4, chunk[4] + 1) + '\0', 100},
    };
    for (const auto &[name, stream, size] : cases)
        EXPECT_EQ(decode(Packing::Lzma2, {"\x10", stream + '\0'}, size).outcome.result, K7zResult::DataError) << name;

    // 0x28, or 40, is the highest dictionary code. One more is unsupported, whereas properties of
    // the wrong length are a data error.
    EXPECT_EQ(decode(Packing::Lzma2, {"\x28", chunk + '\0'}, 100).data, data);
    EXPECT_EQ(decode(Packing::Lzma2, {"\x29", chunk}, 100).outcome.result, K7zResult::Unsupported);
    EXPECT_EQ(decode(Packing::Lzma2, {"\x10\x10", chunk}, 100).outcome.result, K7zResult::DataError);
}

} // namespace
} // namespace tavorin::test
