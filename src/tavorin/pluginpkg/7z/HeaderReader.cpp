/*
 * Decodes the numbers, counts and bit tables of a header on top of a byte reader. Failures of all
 * kinds end up in that reader's state, while m_failure keeps the reason. Counts are bounded here,
 * before callers size tables by them.
 */
#include "HeaderReader_p.h"

#include <bit>
#include <climits>

namespace tavorin::sevenz {

void HeaderReader::fail(K7zResult failure)
{
    // The reason must be stored before the reader is failed, since ok() asks the reader.
    if (ok())
        m_failure = failure;
    m_reader.fail();
}

bool HeaderReader::require(bool condition, K7zResult failure)
{
    if (!condition)
        fail(failure);
    return ok();
}

std::uint64_t HeaderReader::number()
{
    // Each leading 1 of the first byte announces a further byte. These are the low part, its other bits the high part.
    const std::uint8_t first = byte();
    // For 0x81 0x02 there is one further byte; the first keeps 0x81 & 0x7F = 1, giving 1 << 8 | 2
    // = 258. 0xFF announces eight and adds no bits itself.
    const int furtherBytes = std::countl_one(first);
    const Bytes low = bytes(furtherBytes);
    std::uint64_t value = first & (UINT8_MAX >> furtherBytes);
    for (auto next = low.rbegin(); next != low.rend(); ++next)
        value = value << CHAR_BIT | *next;
    return ok() ? value : 0;
}

std::uint32_t HeaderReader::count(std::uint32_t most)
{
    const std::uint64_t value = number();
    return require(value <= most, K7zResult::Unsupported) ? std::uint32_t(value) : 0;
}

std::uint32_t HeaderReader::itemCount()
{
    const std::uint32_t value = count();
    return require(value <= m_reader.remaining(), K7zResult::ArchiveError) ? claimRows(value) : 0;
}

std::uint32_t HeaderReader::claimRows(std::uint32_t count)
{
    // Checked before subtracting, so m_rowsLeft cannot wrap.
    if (!require(count <= m_rowsLeft, K7zResult::OutOfMemory))
        return 0;
    m_rowsLeft -= count;
    return count;
}

void HeaderReader::skipToRecord(Record wanted)
{
    // require() also answers false after an earlier failure, which ends the loop.
    for (Record next = record(); next != wanted && require(next != Record::End, K7zResult::ArchiveError);
         next = record())
        skipRecord();
}

std::vector<bool> HeaderReader::bits(std::size_t size)
{
    constexpr unsigned kFirstBit = 0x80;

    std::vector<bool> result(size);
    // Rounded up to whole bytes: 10 bits take 2, and bit 9 is 0x40 of the second.
    const Bytes packed = bytes((size + CHAR_BIT - 1) / CHAR_BIT);
    for (std::size_t i = 0; i < size && ok(); ++i)
        result[i] = packed[i / CHAR_BIT] & (kFirstBit >> i % CHAR_BIT);
    return result;
}

std::vector<bool> HeaderReader::definedBits(std::size_t size)
{
    return byte() != 0 ? std::vector<bool>(size, true) : bits(size);
}

std::vector<std::optional<std::uint32_t>> HeaderReader::words(const std::vector<bool> &defined)
{
    std::vector<std::optional<std::uint32_t>> result(defined.size());
    for (std::size_t i = 0; i < defined.size(); ++i) {
        if (defined[i])
            result[i] = m_reader.read<std::uint32_t>();
    }
    return result;
}

} // namespace tavorin::sevenz
