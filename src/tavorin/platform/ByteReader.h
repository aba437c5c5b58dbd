#pragma once

#include <tavorin/platform/Bytes.h>

#include <climits>
#include <concepts>
#include <type_traits>

namespace tavorin {

/// Reads little-endian numbers and runs of bytes from untrusted input, and never past its end.
///
/// A read that does not fit answers zero or an empty run and fails the reader for good, so a parser can read a whole
/// record and ask ok() once. A failed reader has nothing left, which also ends every loop over it.
class ByteReader
{
public:
    ByteReader() = default;
    /// A reader of `data` from its first byte. The bytes must outlive the reader.
    explicit ByteReader(Bytes data)
        : m_data(data)
    {
    }

    /// A reader of `data` that starts at `offset`; failed when that lies beyond the end.
    ByteReader(Bytes data, std::uint64_t offset)
        : m_data(data)
    {
        seek(offset);
    }

    /// False from the first read that did not fit, or after fail().
    [[nodiscard]] bool ok() const { return !m_failed; }
    /// Whether nothing is left, also after a failure.
    [[nodiscard]] bool atEnd() const { return remaining() == 0; }
    /// The offset of the next byte to read.
    [[nodiscard]] std::size_t position() const { return m_position; }
    /// How many bytes are left.
    [[nodiscard]] std::size_t remaining() const { return m_data.size() - m_position; }

    /// What has not been read yet. Does not advance.
    [[nodiscard]] Bytes rest() const { return m_data.subspan(m_position); }

    /// The next `sizeof(Number)` bytes as a little-endian number; zero when they do not fit.
    template<std::integral Number>
    [[nodiscard]] Number read()
    {
        std::make_unsigned_t<Number> value = 0;
        int shift = 0;
        for (const decltype(value) byte : readBytes(sizeof(Number))) {
            value |= byte << shift;
            shift += CHAR_BIT;
        }
        return static_cast<Number>(value);
    }

    /// The next `count` bytes, as a view of the data; empty when they do not fit.
    [[nodiscard]] Bytes readBytes(std::uint64_t count)
    {
        if (count > remaining()) {
            fail();
            return {};
        }
        const Bytes bytes = m_data.subspan(m_position, count);
        m_position += count;
        return bytes;
    }

    /// Passes over `count` bytes; fails as readBytes() does.
    void skip(std::uint64_t count) { static_cast<void>(readBytes(count)); }

    /// Goes to an offset from the start; fails when it lies beyond the end or the reader has failed already.
    void seek(std::uint64_t position)
    {
        if (m_failed || position > m_data.size())
            fail();
        else
            m_position = position;
    }

    /// For input that is in range and still wrong.
    void fail()
    {
        m_failed = true;
        m_position = m_data.size();
    }

private:
    Bytes m_data;
    std::size_t m_position = 0;
    bool m_failed = false;
};

} // namespace tavorin
