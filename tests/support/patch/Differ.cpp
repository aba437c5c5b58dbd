#include "Differ.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavorin::test {

namespace {

using Window = std::uint64_t;

constexpr std::size_t kMinMatchLength = 12;
constexpr std::size_t kMaxCandidates = 32;
/// A larger source is indexed only at every eighth byte.
constexpr std::size_t kMaxFullyIndexedSize = 1 << 20;
/// A match ends once its changed bytes outnumber its equal ones by this many.
constexpr std::ptrdiff_t kMaxMismatchLead = 16;

struct Match
{
    std::size_t source = 0;
    std::size_t target = 0;
    std::size_t length = 0;
};

class SourceIndex
{
public:
    explicit SourceIndex(Bytes source)
        : m_source(source)
        , m_stride(source.size() > kMaxFullyIndexedSize ? sizeof(Window) : 1)
        , m_previous(source.size() / m_stride + 1, kNone)
        , m_newest(std::bit_ceil(m_previous.size()), kNone)
    {
        for (std::uint32_t slot = 0; slot * m_stride + sizeof(Window) <= source.size(); ++slot) {
            std::uint32_t &newest = m_newest[bucketOf(source.subspan(slot * m_stride))];
            m_previous[slot] = newest;
            newest = slot;
        }
    }

    /// The longest exact match for `target` from `position` on that turns up soon.
    Match find(Bytes target, std::size_t position) const
    {
        const Bytes wanted = target.subspan(position);
        Match best;
        std::uint32_t slot = m_newest[bucketOf(wanted)];
        for (std::size_t tried = 0; slot != kNone && tried < kMaxCandidates; ++tried, slot = m_previous[slot]) {
            const std::size_t source = slot * m_stride;
            const auto length =
                std::size_t(std::ranges::mismatch(wanted, m_source.subspan(source)).in1 - wanted.begin());
            if (length > best.length)
                best = {source, position, length};
        }
        return best;
    }

private:
    static constexpr std::uint32_t kNone = ~0U;

    std::size_t bucketOf(Bytes bytes) const
    {
        constexpr Window kGoldenRatio = 0x9E3779B97F4A7C15;
        constexpr unsigned kHalfWindowBits = 32;
        Window window;
        std::memcpy(&window, bytes.data(), sizeof window);
        return (window * kGoldenRatio >> kHalfWindowBits) & (m_newest.size() - 1);
    }

    Bytes m_source;
    std::size_t m_stride;
    std::vector<std::uint32_t> m_previous;
    std::vector<std::uint32_t> m_newest;
};

/// Backwards over equal bytes as far as `targetStart`; forwards for as long as most bytes are equal.
Match widened(Match match, Bytes source, Bytes target, std::size_t targetStart)
{
    while (match.source > 0 && match.target > targetStart && source[match.source - 1] == target[match.target - 1])
        match = {match.source - 1, match.target - 1, match.length + 1};

    const std::size_t limit = std::min(source.size() - match.source, target.size() - match.target);
    std::ptrdiff_t mismatchLead = 0;
    for (std::size_t i = match.length; i < limit && mismatchLead < kMaxMismatchLead; ++i) {
        mismatchLead += source[match.source + i] == target[match.target + i] ? -1 : 1;
        if (mismatchLead < 0) {
            match.length = i + 1;
            mismatchLead = 0;
        }
    }
    return match;
}

/// Adds the step that copies `match` and leads on to `next`.
void addStep(const Match &match, const Match &next, Bytes source, Bytes target, Difference &difference)
{
    for (std::size_t i = 0; i < match.length; ++i)
        difference.differenceBytes.push_back(std::uint8_t(target[match.target + i] - source[match.source + i]));
    const Bytes extra = target.first(next.target).subspan(match.target + match.length);
    difference.extraBytes.insert(difference.extraBytes.end(), extra.begin(), extra.end());
    const auto seek = std::ptrdiff_t(next.source) - std::ptrdiff_t(match.source + match.length);
    if (match.length != 0 || !extra.empty() || seek != 0)
        difference.steps.push_back({match.length, extra.size(), seek});
}

} // namespace

Difference diff(Bytes source, Bytes target)
{
    const SourceIndex index(source);
    Difference difference;
    Match last;
    for (std::size_t position = 0; position + kMinMatchLength <= target.size();) {
        const Match exact = index.find(target, position);
        if (exact.length < kMinMatchLength) {
            ++position;
            continue;
        }
        const Match next = widened(exact, source, target, last.target + last.length);
        addStep(last, next, source, target, difference);
        last = next;
        position = last.target + last.length;
    }
    addStep(last, {last.source + last.length, target.size(), 0}, source, target, difference);
    return difference;
}

} // namespace tavorin::test
