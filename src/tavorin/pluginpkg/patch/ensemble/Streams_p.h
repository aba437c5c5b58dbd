#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Blocks_p.h>
#include <tavorin/pluginpkg/patch/ensemble/Bytes_p.h>

#include <climits>
#include <concepts>
#include <cstdint>
#include <optional>

namespace ensemble {

/// Reads bytes that it does not own. A read that fails does not advance.
class TAVORIN_AUTOTEST_EXPORT ReadStream
{
public:
    ReadStream() = default;
    explicit ReadStream(Bytes bytes)
        : m_reader(bytes)
    {
    }

    /// The next `count` bytes, in place.
    [[nodiscard]] std::optional<Bytes> Read(std::size_t count);
    /// An unsigned LEB128 number of at most five bytes. What the fifth holds beyond bit 31 is ignored.
    [[nodiscard]] std::optional<std::uint32_t> ReadVarint32();
    /// A number in ZigZag coding: 0, -1, 1, -2 and so on.
    [[nodiscard]] std::optional<std::int32_t> ReadVarint32Signed();
    [[nodiscard]] std::optional<ReadStream> TakeSubstream(std::size_t count);

    [[nodiscard]] Bytes remaining() const { return m_reader.rest(); }
    [[nodiscard]] bool IsConsumed() const { return remaining().empty(); }

private:
    tavorin::ByteReader m_reader;
};

/// A growing buffer of less than 4 GiB. Once it has failed to grow, its data is gone and it refuses everything.
class TAVORIN_AUTOTEST_EXPORT WriteStream
{
public:
    WriteStream() = default;
    WriteStream(const WriteStream &) = delete;
    WriteStream &operator=(const WriteStream &) = delete;
    ~WriteStream() { Release(); }

    [[nodiscard]] bool Write(Bytes data);
    [[nodiscard]] bool WriteVarint32(std::uint32_t value);

    template<std::unsigned_integral T>
    [[nodiscard]] bool WriteLittleEndian(T value)
    {
        std::uint8_t encoded[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i)
            encoded[i] = std::uint8_t(value >> (i * CHAR_BIT));
        return Write(encoded);
    }

    /// Makes room for `extra` more bytes.
    [[nodiscard]] bool Reserve(std::size_t extra);
    /// Moves the data of `other` to the end of this stream.
    [[nodiscard]] bool Append(WriteStream &other);
    void Release();

    /// Valid until the next change.
    [[nodiscard]] Bytes bytes() const { return {m_data, m_size}; }
    [[nodiscard]] std::uint32_t size() const { return m_size; }

private:
    bool canHold(std::size_t extra) const;
    bool growTo(std::size_t capacity);

    std::uint8_t *m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    bool m_failed = false;
};

} // namespace ensemble
