#include "Streams_p.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace ensemble {

namespace {

constexpr std::size_t kMaxVarintSize = 5;
constexpr unsigned kGroupBits = 7;
constexpr std::uint8_t kMoreGroups = 0x80;

constexpr std::size_t kMinCapacity = 256;
constexpr std::size_t kMaxCapacity = std::numeric_limits<std::uint32_t>::max();

} // namespace

std::optional<Bytes> ReadStream::Read(std::size_t count)
{
    return count <= m_reader.remaining() ? std::optional(m_reader.readBytes(count)) : std::nullopt;
}

std::optional<std::uint32_t> ReadStream::ReadVarint32()
{
    const Bytes next = remaining();
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < std::min(next.size(), kMaxVarintSize); ++i) {
        value |= std::uint32_t(next[i] & ~kMoreGroups) << (i * kGroupBits);
        if (!(next[i] & kMoreGroups)) {
            m_reader.skip(i + 1);
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> ReadStream::ReadVarint32Signed()
{
    const auto coded = ReadVarint32();
    if (!coded)
        return std::nullopt;
    const auto half = std::int32_t(*coded / 2);
    return *coded % 2 ? ~half : half;
}

std::optional<ReadStream> ReadStream::TakeSubstream(std::size_t count)
{
    const auto bytes = Read(count);
    return bytes ? std::optional(ReadStream(*bytes)) : std::nullopt;
}

bool WriteStream::Write(Bytes data)
{
    if (!canHold(data.size()))
        return false;
    if (const std::size_t needed = m_size + data.size(); needed > m_capacity) {
        std::size_t capacity = std::max<std::size_t>(m_capacity, kMinCapacity);
        while (capacity < needed)
            capacity *= 2;
        if (!growTo(capacity))
            return false;
    }
    std::ranges::copy(data, m_data + m_size);
    m_size += std::uint32_t(data.size());
    return true;
}

bool WriteStream::WriteVarint32(std::uint32_t value)
{
    std::array<std::uint8_t, kMaxVarintSize> encoded;
    std::size_t size = 0;
    for (; value >= kMoreGroups; value >>= kGroupBits)
        encoded[size++] = std::uint8_t(value | kMoreGroups);
    encoded[size++] = std::uint8_t(value);
    return Write({encoded.data(), size});
}

bool WriteStream::Reserve(std::size_t extra)
{
    return canHold(extra) && (m_size + extra <= m_capacity || growTo(m_size + extra));
}

bool WriteStream::Append(WriteStream &other)
{
    if (other.m_failed || !Write(other.bytes()))
        return false;
    other.Release();
    return true;
}

void WriteStream::Release()
{
    releaseBlock(std::exchange(m_data, nullptr));
    m_size = 0;
    m_capacity = 0;
}

bool WriteStream::canHold(std::size_t extra) const
{
    return !m_failed && extra <= kMaxCapacity - m_size;
}

bool WriteStream::growTo(std::size_t capacity)
{
    capacity = std::clamp(capacity, kMinCapacity, kMaxCapacity);
    auto *data = static_cast<std::uint8_t *>(allocateBlock(capacity));
    if (!data) {
        Release();
        m_failed = true;
        return false;
    }
    std::ranges::copy(bytes(), data);
    releaseBlock(std::exchange(m_data, data));
    m_capacity = std::uint32_t(capacity);
    return true;
}

} // namespace ensemble
