#include "KCrc32_p.h"

#include <array>

namespace {

constexpr std::uint32_t kReflectedPolynomial = 0xEDB88320;
constexpr std::size_t kBytesPerStep = 16;

using Table = std::array<std::uint32_t, 256>;

/// Table n holds what a byte adds to the register when n further bytes follow it.
constexpr auto kTables = [] {
    std::array<Table, kBytesPerStep> tables{};
    for (std::uint32_t byte = 0; byte < tables[0].size(); ++byte) {
        std::uint32_t value = byte;
        for (Table &table : tables) {
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ (value & 1 ? kReflectedPolynomial : 0);
            table[byte] = value;
        }
    }
    return tables;
}();

} // namespace

std::uint32_t KCrc32::update(std::uint32_t crcRegister, tavorin::Bytes data)
{
    // The look-ups of one step do not wait for each other, as those of single bytes would.
    for (; data.size() >= kBytesPerStep; data = data.subspan(kBytesPerStep)) {
        std::uint32_t sum = 0;
#pragma GCC unroll 16
        for (std::size_t following = 0; following < kBytesPerStep; ++following) {
            const std::size_t i = kBytesPerStep - 1 - following;
            const std::uint8_t carried = i < sizeof crcRegister ? crcRegister >> (8 * i) : 0;
            sum ^= kTables[following][data[i] ^ carried];
        }
        crcRegister = sum;
    }
    for (const std::uint8_t byte : data)
        crcRegister = kTables[0][std::uint8_t(crcRegister ^ byte)] ^ (crcRegister >> 8);
    return crcRegister;
}
