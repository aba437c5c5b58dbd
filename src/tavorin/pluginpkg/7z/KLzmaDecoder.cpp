/*
 * Decodes LZMA data into a block that is output and dictionary at once, so a match is copied from
 * bytes already written there. decodeToDic() can stop at an output limit or when input runs out,
 * and the next call goes on from the kept state, which includes the rest of a cut match and the
 * bytes of a cut symbol. With ample input it runs decodeSymbols() directly; near the end of the
 * input or at the limit it goes through decodeAcrossPieces(), which tries a symbol before taking
 * it. Properties must be set first, as they size the literal models.
 */
#include "KLzmaDecoder_p.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace tavorin;
using namespace tavorin::sevenz;
using namespace tavorin::sevenz::lzma;

namespace {

constexpr std::size_t kPropertyBytes = 5;
constexpr unsigned kLcValues = 9;
constexpr unsigned kLpValues = 5;
constexpr std::uint32_t kMinDictionarySize = 4096;

/// A decoder's working state, copied to the stack: stores into the block could alias members, but not these.
class SymbolReader
{
public:
    SymbolReader(const KLzmaProps &props, const History &history, MatchModel &matches, LiteralModel *literals)
        : m_history(history)
        , m_matches(matches)
        , m_literals(literals)
        , m_lc(props.lc)
        , m_literalPositionMask((1U << props.lp) - 1)
        , m_matchPositionMask((1U << props.pb) - 1)
    {
    }

    [[nodiscard]] const History &history() const { return m_history; }

    /// The symbol that follows the first `size` bytes of `dictionary`.
    template<typename Decoder>
    [[gnu::always_inline]] Symbol read(Decoder &decoder, const std::uint8_t *dictionary, std::size_t size)
    {
        const std::size_t positionState = size & m_matchPositionMask;
        if (m_matches.comesNext(decoder, m_history, positionState))
            return m_matches.decode(decoder, m_history, positionState);

        const std::size_t previous = size > 0 ? dictionary[size - 1] : 0;
        // The low lp bits of the position and the high lc bits of the previous byte pick the
        // model. With lc 3, lp 0 and a previous byte of 0x61, 0x61 << 3 >> 8 picks model 3.
        LiteralModel &model = m_literals[((size & m_literalPositionMask) << 8 | previous) << m_lc >> 8];
        const std::uint32_t byte = m_history.followsLiteral()
            ? model.decode(decoder)
            : model.decodeAfterMatch(decoder, dictionary[size - 1 - m_history.distance]);
        // Has to come after the decoding, which depends on whether a match came before this
        // literal.
        m_history.noteLiteral();
        return {SymbolKind::Literal, byte};
    }

private:
    History m_history;
    MatchModel &m_matches;
    LiteralModel *m_literals;
    unsigned m_lc;
    unsigned m_literalPositionMask;
    unsigned m_matchPositionMask;
};

/// Copies as much of a match as fits into `room` and returns how much that was.
[[gnu::always_inline]] inline std::size_t copyMatch(std::uint8_t *to, std::size_t room, std::size_t distance,
                                                    std::size_t length)
{
    constexpr std::size_t kStride = 16;
    const std::uint8_t *from = to - distance - 1;
    // Distances are stored less one. From 16 bytes back, a stride's source and target do not
    // overlap, and the spare stride in `room` takes the excess: a length of 20 writes 32 bytes and
    // asks for 36.
    if (distance + 1 >= kStride && length + kStride <= room) [[likely]] {
        // Most matches fit into one stride. What is copied in excess is overwritten by the symbols that follow.
        std::size_t done = 0;
        do {
            std::memcpy(to + done, from + done, kStride);
            done += kStride;
        } while (done < length);
        return length;
    }
    length = std::min(length, room);
    // Goes byte by byte because source and target may overlap: distance 0 repeats the last byte
    // `length` times.
    for (std::size_t i = 0; i < length; ++i)
        to[i] = from[i];
    return length;
}

} // namespace

std::optional<KLzmaProps> KLzmaProps::fromByte(std::uint8_t byte, std::uint32_t dictionarySize)
{
    // The byte is (pb * 5 + lp) * 9 + lc. So 0x5D, or 93, gives lc 3, lp 0 and pb 2. As
    // remainders, lc and lp are in range by themselves, which leaves pb to check.
    const unsigned pb = byte / kLcValues / kLpValues;
    if (pb > kMaxPositionBits)
        return std::nullopt;
    return KLzmaProps{byte % kLcValues, byte / kLcValues % kLpValues, pb, std::max(dictionarySize, kMinDictionarySize)};
}

K7zResult KLzmaDecoder::allocateProbs(Bytes properties)
{
    if (properties.size() < kPropertyBytes)
        return K7zResult::Unsupported;
    const auto props = KLzmaProps::fromByte(properties[0], qFromLittleEndian<std::uint32_t>(&properties[1]));
    if (!props)
        return K7zResult::Unsupported;
    m_props = *props;
    resetState();
    return K7zResult::Ok;
}

// `limit` counts from the start of the block and must lie neither below position() nor past the
// block's end.
KLzmaOutcome KLzmaDecoder::decodeToDic(std::size_t limit, Bytes &input, KLzmaFinishMode mode)
{
    if (const auto outcome = startRangeDecoder(input))
        return *outcome;

    // An earlier limit cut a match short. Its rest comes before any new symbol.
    if (m_pendingLength > 0) {
        const std::size_t copied =
            copyMatch(m_block.data() + m_position, limit - m_position, m_history.distance, m_pendingLength);
        m_position += copied;
        m_pendingLength -= copied;
    }

    for (;;) {
        const bool full = m_position == limit;
        if (const auto outcome = full ? outcomeAtLimit(mode) : std::nullopt)
            return *outcome;
        // The fast loop does not check for the end of the input, so the longest possible symbol
        // must lie there in one piece.
        const bool plenty = !full && m_carrySize == 0 && input.size() >= kMaxSymbolBytes;
        if (const auto outcome = plenty ? decodeSymbols(limit, input) : decodeAcrossPieces(limit, input))
            return *outcome;
    }
}

void KLzmaDecoder::resetState()
{
    m_history = {};
    m_matches = {};
    // With lc 3 and lp 0 this makes 8 models.
    m_literals.assign(std::size_t{1} << (m_props.lc + m_props.lp), {});
}

// Does not check for room; the caller has to bound the count, as KLzma2Decoder::copyStored() does.
void KLzmaDecoder::appendStored(Bytes bytes)
{
    std::ranges::copy(bytes, m_block.data() + m_position);
    m_position += bytes.size();
}

std::optional<KLzmaOutcome> KLzmaDecoder::startRangeDecoder(Bytes &input)
{
    if (m_range)
        return std::nullopt;

    const std::size_t taken = topUpCarry(input, RangeState::kStartBytes);
    input = input.subspan(taken);
    m_carrySize += taken;
    if (m_carrySize < RangeState::kStartBytes)
        return KLzmaStatus::NeedsMoreInput;
    if (m_carry[0] != 0)
        return K7zResult::DataError;
    m_range = RangeState::fromStartBytes(std::span(m_carry).first<RangeState::kStartBytes>());
    // From here on the carry holds symbols that the end of a piece cut in two.
    m_carrySize = 0;
    return std::nullopt;
}

std::optional<KLzmaOutcome> KLzmaDecoder::outcomeAtLimit(KLzmaFinishMode mode) const
{
    // A finished stream leaves a code of 0, but that can also occur midway, so the answer is a
    // "maybe".
    if (m_pendingLength == 0 && m_range->code == 0)
        return KLzmaStatus::MaybeFinishedWithoutMark;
    if (mode == KLzmaFinishMode::FinishAny)
        return KLzmaStatus::NotFinished;
    if (m_pendingLength > 0)
        return K7zResult::DataError;
    return std::nullopt; // An end marker may follow.
}

// One symbol, with care: it is tried first, because the input may end inside it or the block may have no room for it.
std::optional<KLzmaOutcome> KLzmaDecoder::decodeAcrossPieces(std::size_t limit, Bytes &input)
{
    const std::size_t taken = topUpCarry(input, kMaxSymbolBytes);
    Bytes gathered(m_carry.data(), m_carrySize + taken);

    const auto kind = trySymbol(gathered);
    if (!kind) {
        input = input.subspan(taken);
        m_carrySize += taken;
        return KLzmaStatus::NeedsMoreInput;
    }
    // With the limit reached, an end marker is the one symbol that needs no room.
    if (m_position == limit && kind != SymbolKind::EndMarker)
        return K7zResult::DataError;

    // `gathered` is at most kMaxSymbolBytes long, so the loop stops after one symbol.
    const auto outcome = decodeSymbols(limit, gathered);
    // The carried bytes alone were too few for the symbol, so they are all used up now. With 3
    // carried, 10 taken and 8 unread, 5 were used, 2 of them from `input`.
    input = input.subspan(taken - gathered.size());
    m_carrySize = 0;
    return outcome;
}

// The hot loop. The input must hold the first symbol; further ones are decoded while it surely holds them too.
std::optional<KLzmaOutcome> KLzmaDecoder::decodeSymbols(std::size_t limit, Bytes &input)
{
    RangeDecoder<RangeMode::Unchecked> decoder(*m_range, input);
    SymbolReader reader(m_props, m_history, m_matches, m_literals.data());
    const std::uint8_t *const safeEnd = input.data() + (input.size() - std::min(input.size(), kMaxSymbolBytes));
    std::uint8_t *const dictionary = m_block.data() + m_dictionaryStart;
    // Sizes here count from the start of the dictionary, not of the block, so a match cannot reach
    // behind that start.
    const std::size_t capacity = limit - m_dictionaryStart;
    const std::size_t reach = m_props.dictionarySize;
    std::size_t size = m_position - m_dictionaryStart;

    std::optional<KLzmaOutcome> outcome;
    // The test stands at the end so that an end marker can still be read when the limit is
    // reached.
    do {
        const Symbol symbol = reader.read(decoder, dictionary, size);
        if (symbol.kind == SymbolKind::Literal) {
            dictionary[size++] = std::uint8_t(symbol.value);
            continue;
        }
        const std::size_t distance = reader.history().distance;
        // After 10 bytes, distances 0 to 9 are valid. An end marker carries the largest 32-bit
        // distance, so it lands here too and costs the common path no test of its own.
        if (distance >= std::min(size, reach)) [[unlikely]] {
            const bool ended = symbol.kind == SymbolKind::EndMarker && decoder.state().code == 0;
            outcome = ended ? KLzmaOutcome(KLzmaStatus::FinishedWithMark) : KLzmaOutcome(K7zResult::DataError);
            break;
        }
        const std::size_t copied = copyMatch(dictionary + size, capacity - size, distance, symbol.value);
        size += copied;
        // More than 0 only if the match ran into the limit, which also ends the loop.
        m_pendingLength = symbol.value - copied;
    } while (size < capacity && decoder.next() < safeEnd);

    // The loop worked on copies. Without writing them back, the next call would resume from the
    // old state.
    m_position = m_dictionaryStart + size;
    m_history = reader.history();
    m_range = decoder.state();
    input = input.subspan(decoder.next() - input.data());
    return outcome;
}

// Changes nothing. Empty if the input ends inside the symbol.
std::optional<SymbolKind> KLzmaDecoder::trySymbol(Bytes input)
{
    RangeDecoder<RangeMode::Trial> decoder(*m_range, input);
    SymbolReader reader(m_props, m_history, m_matches, m_literals.data());
    const Symbol symbol = reader.read(decoder, m_block.data() + m_dictionaryStart, m_position - m_dictionaryStart);
    // Once the decoder has run dry, the symbol it returned means nothing.
    return decoder.ranDry() ? std::nullopt : std::optional(symbol.kind);
}

// Copies input behind the carried bytes, without counting it as carried, and returns how much.
std::size_t KLzmaDecoder::topUpCarry(Bytes input, std::size_t wanted)
{
    // `wanted` must not be less than m_carrySize, or the difference wraps.
    const std::size_t taken = std::min(wanted - m_carrySize, input.size());
    std::ranges::copy(input.first(taken), m_carry.begin() + m_carrySize);
    return taken;
}
