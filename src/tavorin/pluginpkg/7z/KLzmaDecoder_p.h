#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>
#include <tavorin/pluginpkg/7z/K7zResult_p.h>
#include <tavorin/pluginpkg/7z/LzmaModel_p.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct KLzmaProps
{
    /// Takes lc, lp and pb from the byte that holds all three. Empty if it is out of range.
    [[nodiscard]] static std::optional<KLzmaProps> fromByte(std::uint8_t byte, std::uint32_t dictionarySize);

    unsigned lc = 0; ///< How many high bits of the previous byte choose the model of a literal.
    unsigned lp = 0; ///< How many low bits of the position do so.
    unsigned pb = 0; ///< How many low bits of the position choose the model of a match.
    std::uint32_t dictionarySize = 0;
};

enum class KLzmaStatus { NotSpecified, FinishedWithMark, NotFinished, NeedsMoreInput, MaybeFinishedWithoutMark };

enum class KLzmaFinishMode {
    FinishAny, ///< Stop at the limit.
    FinishEnd, ///< The stream must end at the limit.
};

/// Why a decoding call stopped. The status is NotSpecified exactly when the result is not Ok.
struct [[nodiscard]] KLzmaOutcome
{
    KLzmaOutcome(KLzmaStatus reached)
        : status(reached)
    {
    }
    KLzmaOutcome(K7zResult failure)
        : result(failure)
    {
    }

    K7zResult result = K7zResult::Ok;
    KLzmaStatus status = KLzmaStatus::NotSpecified;
};

/// Decodes one LZMA stream, fed in pieces of any size, into a block that is its dictionary as well.
class TAVORIN_AUTOTEST_EXPORT KLzmaDecoder
{
public:
    explicit KLzmaDecoder(tavorin::MutableBytes block)
        : m_block(block)
    {
    }

    /// Takes the coder's five property bytes and makes the decoder ready for the start of a stream.
    K7zResult allocateProbs(tavorin::Bytes properties);

    /// Decodes until position() is `limit` or the input is used up, and drops what it consumed from `input`.
    /// After a failure the decoder is of no further use.
    KLzmaOutcome decodeToDic(std::size_t limit, tavorin::Bytes &input, KLzmaFinishMode mode);

    /// How much of the block is written.
    [[nodiscard]] std::size_t position() const { return m_position; }

private:
    friend class KLzma2Decoder;

    /// No symbol takes more input than this.
    static constexpr std::size_t kMaxSymbolBytes = 20;

    void resetState();
    void resetDictionary() { m_dictionaryStart = m_position; }
    void resetRangeDecoder() { m_range.reset(); }
    void appendStored(tavorin::Bytes bytes);

    // Each of these is empty if decoding goes on.
    std::optional<KLzmaOutcome> startRangeDecoder(tavorin::Bytes &input);
    std::optional<KLzmaOutcome> outcomeAtLimit(KLzmaFinishMode mode) const;
    std::optional<KLzmaOutcome> decodeAcrossPieces(std::size_t limit, tavorin::Bytes &input);
    std::optional<KLzmaOutcome> decodeSymbols(std::size_t limit, tavorin::Bytes &input);

    std::optional<tavorin::sevenz::lzma::SymbolKind> trySymbol(tavorin::Bytes input);
    std::size_t topUpCarry(tavorin::Bytes input, std::size_t wanted);

    KLzmaProps m_props;
    tavorin::MutableBytes m_block;
    std::size_t m_position = 0;
    std::size_t m_dictionaryStart = 0;
    std::size_t m_pendingLength = 0; ///< What a limit cut off the last match.

    std::optional<tavorin::sevenz::RangeState> m_range; ///< Empty until its start bytes have come.
    tavorin::sevenz::lzma::History m_history;
    tavorin::sevenz::lzma::MatchModel m_matches;
    std::vector<tavorin::sevenz::lzma::LiteralModel> m_literals;

    std::array<std::uint8_t, kMaxSymbolBytes> m_carry{}; ///< Input that was too short for a whole symbol.
    std::size_t m_carrySize = 0;
};
