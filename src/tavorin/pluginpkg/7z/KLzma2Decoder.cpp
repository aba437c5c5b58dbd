/*
 * Splits an LZMA2 stream into chunks and passes their contents to the LZMA decoder, which also
 * holds the output block and its position. decodeToDic() repeats advance() until there is
 * something to report; the stage says whether a header, stored bytes or packed bytes come next.
 * Headers and chunks may be spread over several calls, so the progress within them is kept in
 * members. allocateProbs() has to come first, because it sets the dictionary size that packed
 * chunks use.
 */
#include "KLzma2Decoder_p.h"

#include <algorithm>
#include <limits>

using namespace tavorin;

namespace {

constexpr std::uint8_t kLargestDictionaryCode = 40;
constexpr unsigned kSmallestDictionaryShift = 11;
constexpr unsigned kMaxLiteralContextBits = 4;

// The control byte, which opens a chunk's header.
constexpr std::uint8_t kEndOfStream = 0;
constexpr std::uint8_t kStoredAfterReset = 1;
constexpr std::uint8_t kStored = 2;
constexpr std::uint8_t kFirstPacked = 0x80;
constexpr std::uint8_t kFirstWithProperties = 0xC0;
constexpr unsigned kResetShift = 5;
constexpr std::uint8_t kHighSizeMask = (1U << kResetShift) - 1;

// The fields after it.
constexpr std::size_t kUnpackedSizeAt = 1;
constexpr std::size_t kPackedSizeAt = 3;
constexpr std::size_t kPropertiesAt = 5;

// The first byte alone decides the length: 1 for the end of the stream, 3 for stored, 5 for
// packed, 6 with a property byte. An unknown control byte counts as 1 and is then refused by
// beginChunk().
std::size_t headerSize(std::uint8_t control)
{
    if (control >= kFirstPacked)
        return control >= kFirstWithProperties ? kPropertiesAt + 1 : kPropertiesAt;
    return control == kStored || control == kStoredAfterReset ? kPackedSizeAt : 1;
}

/// A size is stored less one, high byte first.
std::size_t sizeAt(Bytes header, std::size_t offset)
{
    // The bytes 0x01 0x00 mean 257. A size of 0 cannot be expressed.
    return (header[offset] << 8 | header[offset + 1]) + 1;
}

} // namespace

K7zResult KLzma2Decoder::allocateProbs(Bytes properties)
{
    if (properties.size() != 1)
        return K7zResult::DataError;
    const unsigned code = properties[0];
    if (code > kLargestDictionaryCode)
        return K7zResult::Unsupported;
    // Code 24 gives 2 << 23, or 16 MiB, and code 25 gives 3 << 23, or 24 MiB. Code 40 would be 4
    // GiB, one more than 32 bits can hold.
    m_dictionarySize = code == kLargestDictionaryCode ? std::numeric_limits<std::uint32_t>::max()
                                                      : (2 | (code & 1)) << (code / 2 + kSmallestDictionaryShift);
    return K7zResult::Ok;
}

KLzmaOutcome KLzma2Decoder::decodeToDic(std::size_t limit, Bytes &input, KLzmaFinishMode mode)
{
    std::optional<KLzmaOutcome> outcome;
    while (!outcome)
        outcome = advance(limit, input, mode);
    // Makes the failure stick: later calls answer DataError without touching the input.
    if (outcome->result != K7zResult::Ok)
        m_stage = Stage::Failed;
    return *outcome;
}

std::optional<KLzmaOutcome> KLzma2Decoder::advance(std::size_t limit, Bytes &input, KLzmaFinishMode mode)
{
    if (m_stage == Stage::Finished)
        return KLzmaStatus::FinishedWithMark;
    if (m_stage == Stage::Failed)
        return K7zResult::DataError;
    // With FinishEnd a reached limit is no reason to stop yet, as the end-of-stream byte still has
    // to be read.
    if (position() == limit && mode == KLzmaFinishMode::FinishAny)
        return KLzmaStatus::NotFinished;
    if (m_stage == Stage::Header)
        return readHeader(input);
    // A packed chunk can have given all its bytes and still wait for input, hence the second
    // condition.
    if (position() == limit && m_unpackedLeft > 0)
        return K7zResult::DataError;
    return m_stage == Stage::Stored ? copyStored(limit, input) : decodePacked(limit, input);
}

std::optional<KLzmaOutcome> KLzma2Decoder::readHeader(Bytes &input)
{
    do {
        if (input.empty())
            return KLzmaStatus::NeedsMoreInput;
        m_header[m_headerSize++] = input.front();
        input = input.subspan(1);
    } while (m_headerSize < headerSize(m_header[0]));

    m_headerSize = 0;
    m_stage = beginChunk();
    return std::nullopt;
}

KLzma2Decoder::Stage KLzma2Decoder::beginChunk()
{
    const std::uint8_t control = m_header[0];
    if (control == kEndOfStream)
        return Stage::Finished;
    if (control <= kStored)
        return beginStored();
    return control >= kFirstPacked ? beginPacked() : Stage::Failed;
}

KLzma2Decoder::Stage KLzma2Decoder::beginStored()
{
    if (m_header[0] == kStoredAfterReset) {
        m_lzma.resetDictionary();
        // The next packed chunk has to bring properties, which renews the LZMA state as well.
        m_neededReset = Reset::Properties;
    } else if (m_neededReset == Reset::Dictionary) {
        return Stage::Failed;
    }
    m_unpackedLeft = sizeAt(m_header, kUnpackedSizeAt);
    return Stage::Stored;
}

KLzma2Decoder::Stage KLzma2Decoder::beginPacked()
{
    const std::uint8_t control = m_header[0];
    // Bits 5 and 6 hold the reset: 0x80 is Nothing, 0xA0 State, 0xC0 Properties, 0xE0 Dictionary.
    // If a stream opens with a packed chunk, its control byte must thus be 0xE0 or more.
    const auto reset = Reset((control - kFirstPacked) >> kResetShift);
    if (reset < m_neededReset)
        return Stage::Failed;
    m_neededReset = Reset::Nothing;

    if (reset == Reset::Dictionary)
        m_lzma.resetDictionary();
    if (reset >= Reset::Properties) {
        const auto props = KLzmaProps::fromByte(m_header[kPropertiesAt], m_dictionarySize);
        if (!props || props->lc + props->lp > kMaxLiteralContextBits)
            return Stage::Failed;
        m_lzma.m_props = *props;
    }
    // Has to follow the new properties, whose lc and lp set the number of literal models.
    if (reset >= Reset::State)
        m_lzma.resetState();
    m_lzma.resetRangeDecoder();

    // Control 0x81 with the size bytes 0x00 0x0F gives 65536 + 16, or 65552.
    m_unpackedLeft = ((control & kHighSizeMask) << 16) + sizeAt(m_header, kUnpackedSizeAt);
    m_packedLeft = sizeAt(m_header, kPackedSizeAt);
    return Stage::Packed;
}

std::optional<KLzmaOutcome> KLzma2Decoder::copyStored(std::size_t limit, Bytes &input)
{
    if (input.empty())
        return KLzmaStatus::NeedsMoreInput;
    // At least 1, because advance() has already dealt with a reached limit. So each round makes
    // headway.
    const std::size_t count = std::min({m_unpackedLeft, input.size(), limit - position()});
    m_lzma.appendStored(input.first(count));
    input = input.subspan(count);
    m_unpackedLeft -= count;
    if (m_unpackedLeft == 0)
        m_stage = Stage::Header;
    return std::nullopt;
}

std::optional<KLzmaOutcome> KLzma2Decoder::decodePacked(std::size_t limit, Bytes &input)
{
    const std::size_t start = position();
    const std::size_t chunkEnd = start + m_unpackedLeft;
    // Keeps the LZMA decoder from reading on into the next chunk's header.
    const std::size_t offered = std::min(m_packedLeft, input.size());
    auto unread = input.first(offered);
    const KLzmaOutcome outcome = chunkEnd <= limit ? m_lzma.decodeToDic(chunkEnd, unread, KLzmaFinishMode::FinishEnd)
                                                   : m_lzma.decodeToDic(limit, unread, KLzmaFinishMode::FinishAny);
    input = input.subspan(offered - unread.size());
    m_packedLeft -= offered - unread.size();
    m_unpackedLeft -= position() - start;

    switch (outcome.status) {
    case KLzmaStatus::NeedsMoreInput:
        // Once the chunk's packed bytes are used up, more input cannot help.
        return m_packedLeft > 0 ? outcome : K7zResult::DataError;
    case KLzmaStatus::NotFinished:
    case KLzmaStatus::MaybeFinishedWithoutMark:
        // The limit lies inside the chunk. The next advance() decides by the mode whether that is
        // an error.
        if (m_unpackedLeft > 0)
            return std::nullopt;
        m_stage = m_packedLeft == 0 ? Stage::Header : Stage::Failed;
        return std::nullopt;
    case KLzmaStatus::FinishedWithMark: // A chunk has no end marker.
    case KLzmaStatus::NotSpecified:
        break;
    }
    return K7zResult::DataError;
}
