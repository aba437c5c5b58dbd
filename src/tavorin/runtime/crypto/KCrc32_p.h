#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

#include <cstdint>

/// The CRC-32 of the zip and 7z formats. Any number of threads may use it at once.
class TAVORIN_AUTOTEST_EXPORT KCrc32
{
public:
    KCrc32() = delete;

    static constexpr std::uint32_t kInitialRegister = 0xFFFFFFFF;

    /// The register after `data`, with no complement before or after: for checksums that are made in pieces.
    [[nodiscard]] static std::uint32_t update(std::uint32_t crcRegister, tavorin::Bytes data);

    /// The standard checksum.
    [[nodiscard]] static std::uint32_t calc(tavorin::Bytes data) { return ~calcComplemented(data); }

    /// The complement of calc(), which is the form that ensemble patches store.
    [[nodiscard]] static std::uint32_t calcComplemented(tavorin::Bytes data) { return update(kInitialRegister, data); }
};
