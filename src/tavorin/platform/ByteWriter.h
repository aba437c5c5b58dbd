#pragma once

#include <tavorin/platform/Bytes.h>

#include <climits>
#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavorin {

/// Builds what a ByteReader reads: little-endian numbers and runs of bytes.
class ByteWriter
{
public:
    /// The caller names the width, as in `write<std::uint32_t>(size)`: a format never depends on a deduced type.
    template<std::integral Number>
    void write(std::type_identity_t<Number> number)
    {
        const auto value = static_cast<std::make_unsigned_t<Number>>(number);
        for (std::size_t i = 0; i < sizeof(Number); ++i)
            m_data.push_back(static_cast<std::uint8_t>(value >> (i * CHAR_BIT)));
    }

    /// Appends the bytes as they are.
    void writeBytes(Bytes bytes) { m_data.insert(m_data.end(), bytes.begin(), bytes.end()); }
    /// Appends `count` zero bytes.
    void writeZeros(std::size_t count) { m_data.resize(m_data.size() + count); }

    /// How many bytes have been written.
    [[nodiscard]] std::size_t size() const { return m_data.size(); }
    /// What has been written, as a view that the next write invalidates.
    [[nodiscard]] Bytes bytes() const { return m_data; }
    /// Hands over what has been written and leaves the writer empty.
    [[nodiscard]] std::vector<std::uint8_t> take() { return std::exchange(m_data, {}); }

private:
    std::vector<std::uint8_t> m_data;
};

} // namespace tavorin
