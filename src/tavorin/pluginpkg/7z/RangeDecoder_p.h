#pragma once

#include <tavorin/platform/Bytes.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavorin::sevenz {

/// The adaptive estimate that the next bit is 0, in 2048ths.
struct Probability
{
    static constexpr unsigned kBits = 11;
    static constexpr int kCertain = 1 << kBits;
    static constexpr unsigned kAdaptationShift = 5;

    std::uint16_t value = kCertain / 2;
};

/// One probability for each inner node of a binary tree. The root is at index 1, the children of n at 2n and 2n + 1.
template<unsigned Depth>
using BitTree = std::array<Probability, std::size_t{1} << Depth>;

/// What a range decoder keeps from one piece of input to the next.
struct RangeState
{
    static constexpr std::size_t kStartBytes = 5;

    /// The first of the start bytes carries nothing.
    static RangeState fromStartBytes(std::span<const std::uint8_t, kStartBytes> bytes)
    {
        RangeState state;
        for (const std::uint8_t byte : bytes)
            state.code = state.code << 8 | byte;
        return state;
    }

    std::uint32_t range = 0xFFFFFFFF;
    std::uint32_t code = 0;
};

enum class RangeMode {
    Unchecked, ///< The caller knows that the input suffices.
    Checked, ///< The end of the input is noticed.
    Trial, ///< Checked, and no probability is changed: the same bits can be decoded again.
};

/// Decodes single bits and bit trees. All of it is inlined, so that a local decoder lives in registers.
template<RangeMode Mode>
class RangeDecoder
{
public:
    RangeDecoder(RangeState state, Bytes input)
        : m_range(state.range)
        , m_code(state.code)
        , m_next(input.data())
        , m_end(input.data() + input.size())
    {
    }

    [[nodiscard]] RangeState state() const { return {m_range, m_code}; }
    [[nodiscard]] const std::uint8_t *next() const { return m_next; }
    /// True once a byte beyond the input was needed; the bits decoded since then mean nothing.
    [[nodiscard]] bool ranDry() const { return m_ranDry; }

    /// A bit that the caller branches on.
    [[gnu::always_inline]] bool decision(Probability &probability)
    {
        const int estimate = probability.value;
        const std::uint32_t bound = (m_range >> Probability::kBits) * estimate;
        if (m_code < bound) {
            m_range = bound;
            store(probability, estimate + ((Probability::kCertain - estimate) >> Probability::kAdaptationShift));
            normalize();
            return false;
        }
        m_range -= bound;
        m_code -= bound;
        store(probability, estimate - (estimate >> Probability::kAdaptationShift));
        normalize();
        return true;
    }

    /// A bit that is part of a value, as a mask: all ones for 1. No processor predicts these, so there is no branch.
    [[gnu::always_inline]] std::uint32_t valueBit(Probability &probability)
    {
        return valueBit(probability, probability.value);
    }

    /// The leaf reached in a tree of the given depth, whose first bit is the most significant.
    template<unsigned Depth>
    [[gnu::always_inline]] std::uint32_t tree(Probability *nodes)
    {
        std::uint32_t node = 1;
        std::uint32_t estimate = nodes[node].value;
#pragma GCC unroll 8
        for (unsigned level = 1; level < Depth; ++level) {
            // Both children are fetched while the bit is worked out, which takes the load off the critical path.
            const std::uint32_t left = nodes[2 * node].value;
            const std::uint32_t right = nodes[2 * node + 1].value;
            const std::uint32_t one = valueBit(nodes[node], estimate);
            node = 2 * node - one;
            estimate = left ^ ((left ^ right) & one);
        }
        return 2 * node - valueBit(nodes[node], estimate) - (1U << Depth);
    }

    /// Like tree(), but the first bit is the least significant.
    [[gnu::always_inline]] std::uint32_t reverseTree(Probability *nodes, unsigned depth)
    {
        std::uint32_t node = 1;
        std::uint32_t value = 0;
#pragma GCC unroll 4
        for (unsigned level = 0; level < depth; ++level) {
            const std::uint32_t one = valueBit(nodes[node]);
            node = 2 * node - one;
            value |= one & (1U << level);
        }
        return value;
    }

    /// Bits that are as likely 0 as 1, the most significant first.
    [[gnu::always_inline]] std::uint32_t directBits(unsigned count)
    {
        std::uint32_t value = 0;
        for (; count > 0; --count) {
            m_range >>= 1;
            const bool one = m_code >= m_range;
            m_code -= m_range & -std::uint32_t{one};
            value = 2 * value + one;
            normalize();
        }
        return value;
    }

private:
    static constexpr std::uint32_t kLeastRange = 1U << 24;

    [[gnu::always_inline]] std::uint32_t valueBit(Probability &probability, std::uint32_t estimate)
    {
        // With this added first, the step down after a 1 becomes exactly the step up after a 0.
        constexpr int kZeroBias = (1 << Probability::kAdaptationShift) - 1 - Probability::kCertain;

        const std::uint32_t bound = (m_range >> Probability::kBits) * estimate;
        const std::uint32_t zero = -std::uint32_t{m_code < bound};
        const std::uint32_t upper = m_range - bound;
        // Told that the odds are even, the compiler picks a conditional move over a branch.
        m_range = __builtin_expect_with_probability(m_code < bound, true, 0.5) ? bound : upper;
        m_code = std::min(m_code, m_code - bound); // After a 0, the difference wraps around.
        store(probability, estimate - (int(estimate + (kZeroBias & zero)) >> Probability::kAdaptationShift));
        normalize();
        return ~zero;
    }

    [[gnu::always_inline]] static void store([[maybe_unused]] Probability &probability, [[maybe_unused]] int estimate)
    {
        if constexpr (Mode != RangeMode::Trial)
            probability.value = std::uint16_t(estimate);
    }

    [[gnu::always_inline]] void normalize()
    {
        if (m_range >= kLeastRange) [[likely]]
            return;
        m_range <<= 8;
        if (Mode != RangeMode::Unchecked && m_next == m_end)
            m_ranDry = true;
        else
            m_code = m_code << 8 | *m_next++;
    }

    std::uint32_t m_range;
    std::uint32_t m_code;
    const std::uint8_t *m_next;
    const std::uint8_t *m_end;
    bool m_ranDry = false;
};

} // namespace tavorin::sevenz
