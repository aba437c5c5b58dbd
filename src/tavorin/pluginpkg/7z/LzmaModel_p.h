#pragma once

#include <tavorin/pluginpkg/7z/RangeDecoder_p.h>

#include <algorithm>
#include <array>
#include <cstdint>

// The grammar of an LZMA stream: which bits make a symbol, and which probability each bit is coded with.
namespace tavorin::sevenz::lzma {

inline constexpr unsigned kMaxPositionBits = 4;
inline constexpr unsigned kStateCount = 12;
inline constexpr unsigned kMinMatchLength = 2;
inline constexpr std::uint32_t kEndMarkerDistance = 0xFFFFFFFF;

template<typename T>
using PerPosition = std::array<T, 1U << kMaxPositionBits>;
template<typename T>
using PerState = std::array<T, kStateCount>;

enum class SymbolKind { Literal, Match, EndMarker };

struct Symbol
{
    SymbolKind kind;
    std::uint32_t value; ///< The byte of a literal, or the length of a match. Its distance is History::distance.
};

/// The kinds of the last few symbols, folded into one of twelve states, and the last four distances. Distances count
/// from zero: 0 is the byte just written.
struct History
{
    static constexpr unsigned kFirstStateAfterMatch = 7;

    [[nodiscard]] bool followsLiteral() const { return state < kFirstStateAfterMatch; }

    void noteLiteral()
    {
        static constexpr PerState<std::uint8_t> kNext = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 4, 5};
        state = kNext[state];
    }
    void noteMatch() { state = followsLiteral() ? LiteralThenMatch : MatchThenMatch; }
    void noteRepeat() { state = followsLiteral() ? LiteralThenRepeat : MatchThenRepeat; }
    void noteShortRepeat() { state = followsLiteral() ? LiteralThenShortRepeat : MatchThenRepeat; }

    enum State : unsigned {
        LiteralThenMatch = kFirstStateAfterMatch,
        LiteralThenRepeat,
        LiteralThenShortRepeat,
        MatchThenMatch,
        MatchThenRepeat,
    };

    unsigned state = 0;
    std::uint32_t distance = 0;
    std::uint32_t second = 0;
    std::uint32_t third = 0;
    std::uint32_t fourth = 0;
};

/// The probabilities of a literal in one context.
class LiteralModel
{
public:
    template<typename Decoder>
    [[gnu::always_inline]] std::uint32_t decode(Decoder &decoder)
    {
        return decoder.template tree<kByteBits>(m_nodes.data());
    }

    /// After a match, the byte that would have continued it picks the tree for as long as the bits agree with it.
    template<typename Decoder>
    [[gnu::always_inline]] std::uint32_t decodeAfterMatch(Decoder &decoder, std::uint32_t expected)
    {
        std::uint32_t node = 1;
        std::uint32_t agreeing = kTreeSize; // Zero from the first difference on.
#pragma GCC unroll 8
        for (unsigned level = 0; level < kByteBits; ++level) {
            expected <<= 1;
            const std::uint32_t expectedBit = expected & agreeing;
            const std::uint32_t one = decoder.valueBit(m_nodes[agreeing + expectedBit + node]);
            node = 2 * node - one;
            agreeing &= expectedBit ^ ~one;
        }
        return node - kTreeSize;
    }

private:
    static constexpr unsigned kByteBits = 8;
    static constexpr std::uint32_t kTreeSize = 1U << kByteBits;

    std::array<Probability, 3 * kTreeSize> m_nodes; ///< Three trees: no expectation, a 0 expected, a 1 expected.
};

class LengthModel
{
public:
    template<typename Decoder>
    [[gnu::always_inline]] std::uint32_t decode(Decoder &decoder, std::size_t positionState)
    {
        if (!decoder.decision(m_beyondShort))
            return kMinMatchLength + decoder.template tree<kSmallBits>(m_short[positionState].data());
        if (!decoder.decision(m_beyondMedium))
            return kFirstMedium + decoder.template tree<kSmallBits>(m_medium[positionState].data());
        return kFirstLong + decoder.template tree<kLongBits>(m_long.data());
    }

private:
    static constexpr unsigned kSmallBits = 3;
    static constexpr unsigned kLongBits = 8;
    static constexpr std::uint32_t kFirstMedium = kMinMatchLength + (1U << kSmallBits);
    static constexpr std::uint32_t kFirstLong = kFirstMedium + (1U << kSmallBits);

    Probability m_beyondShort;
    Probability m_beyondMedium;
    PerPosition<BitTree<kSmallBits>> m_short;
    PerPosition<BitTree<kSmallBits>> m_medium;
    BitTree<kLongBits> m_long;
};

/// A distance is a slot, which gives its two highest bits and its magnitude, and then its lower bits.
class DistanceModel
{
public:
    template<typename Decoder>
    [[gnu::always_inline]] std::uint32_t decode(Decoder &decoder, std::uint32_t length)
    {
        const std::uint32_t lengthClass = std::min(length - kMinMatchLength, kLengthClasses - 1);
        const std::uint32_t slot = decoder.template tree<kSlotBits>(m_slots[lengthClass].data());
        if (slot < kFirstNearSlot)
            return slot;

        const unsigned lowBits = slot / 2 - 1;
        const std::uint32_t base = (2 | (slot & 1)) << lowBits;
        if (slot < kFirstFarSlot)
            return base + decoder.reverseTree(m_near[slot - kFirstNearSlot].data(), lowBits);
        const std::uint32_t middle = decoder.directBits(lowBits - kAlignmentBits) << kAlignmentBits;
        return base + middle + decoder.reverseTree(m_alignment.data(), kAlignmentBits);
    }

private:
    static constexpr std::uint32_t kLengthClasses = 4;
    static constexpr unsigned kSlotBits = 6;
    static constexpr unsigned kFirstNearSlot = 4;
    static constexpr unsigned kFirstFarSlot = 14;
    static constexpr unsigned kMaxNearBits = kFirstFarSlot / 2 - 2;
    static constexpr unsigned kAlignmentBits = 4;

    std::array<BitTree<kSlotBits>, kLengthClasses> m_slots;
    std::array<BitTree<kMaxNearBits>, kFirstFarSlot - kFirstNearSlot> m_near;
    BitTree<kAlignmentBits> m_alignment;
};

/// All probabilities but those of the literals, whose number depends on the stream's properties.
class MatchModel
{
public:
    template<typename Decoder>
    [[gnu::always_inline]] bool comesNext(Decoder &decoder, const History &history, std::size_t positionState)
    {
        return decoder.decision(m_isMatch[history.state][positionState]);
    }

    template<typename Decoder>
    [[gnu::always_inline]] Symbol decode(Decoder &decoder, History &history, std::size_t positionState)
    {
        if (decoder.decision(m_isRepeat[history.state]))
            return {SymbolKind::Match, decodeRepeat(decoder, history, positionState)};

        const std::uint32_t length = m_matchLength.decode(decoder, positionState);
        history.fourth = history.third;
        history.third = history.second;
        history.second = history.distance;
        history.distance = m_distance.decode(decoder, length);
        history.noteMatch();
        return {history.distance == kEndMarkerDistance ? SymbolKind::EndMarker : SymbolKind::Match, length};
    }

private:
    /// Moves one of the last four distances to the front and returns the length.
    template<typename Decoder>
    [[gnu::always_inline]] std::uint32_t decodeRepeat(Decoder &decoder, History &history, std::size_t positionState)
    {
        const unsigned state = history.state;
        if (decoder.decision(m_beyondFirst[state])) {
            if (decoder.decision(m_beyondSecond[state])) {
                if (decoder.decision(m_beyondThird[state]))
                    std::swap(history.third, history.fourth);
                std::swap(history.second, history.third);
            }
            std::swap(history.distance, history.second);
        } else if (!decoder.decision(m_hasLength[state][positionState])) {
            history.noteShortRepeat();
            return 1;
        }
        history.noteRepeat();
        return m_repeatLength.decode(decoder, positionState);
    }

    PerState<PerPosition<Probability>> m_isMatch;
    PerState<Probability> m_isRepeat;
    PerState<Probability> m_beyondFirst;
    PerState<Probability> m_beyondSecond;
    PerState<Probability> m_beyondThird;
    PerState<PerPosition<Probability>> m_hasLength;
    LengthModel m_matchLength;
    LengthModel m_repeatLength;
    DistanceModel m_distance;
};

} // namespace tavorin::sevenz::lzma
