#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/7z/KLzmaDecoder_p.h>

#include <array>
#include <cstdint>
#include <optional>

/// Decodes one LZMA2 stream: a row of chunks, each stored or LZMA-coded. It is used like KLzmaDecoder.
class TAVORIN_AUTOTEST_EXPORT KLzma2Decoder
{
public:
    explicit KLzma2Decoder(tavorin::MutableBytes block)
        : m_lzma(block)
    {
    }

    /// Takes the coder's one property byte, which gives the dictionary size.
    K7zResult allocateProbs(tavorin::Bytes properties);
    KLzmaOutcome decodeToDic(std::size_t limit, tavorin::Bytes &input, KLzmaFinishMode mode);
    [[nodiscard]] std::size_t position() const { return m_lzma.position(); }

private:
    enum class Stage { Header, Stored, Packed, Finished, Failed };
    /// What an LZMA chunk starts afresh. Each includes those before it.
    enum class Reset { Nothing, State, Properties, Dictionary };

    static constexpr std::size_t kMaxHeaderSize = 6;

    // Each of these is empty if decoding goes on.
    std::optional<KLzmaOutcome> advance(std::size_t limit, tavorin::Bytes &input, KLzmaFinishMode mode);
    std::optional<KLzmaOutcome> readHeader(tavorin::Bytes &input);
    std::optional<KLzmaOutcome> copyStored(std::size_t limit, tavorin::Bytes &input);
    std::optional<KLzmaOutcome> decodePacked(std::size_t limit, tavorin::Bytes &input);

    // Each of these returns the stage that the header leads to.
    Stage beginChunk();
    Stage beginStored();
    Stage beginPacked();

    KLzmaDecoder m_lzma;
    std::uint32_t m_dictionarySize = 0;
    Stage m_stage = Stage::Header;
    Reset m_neededReset = Reset::Dictionary;
    std::array<std::uint8_t, kMaxHeaderSize> m_header{};
    std::size_t m_headerSize = 0;
    std::size_t m_unpackedLeft = 0;
    std::size_t m_packedLeft = 0;
};
