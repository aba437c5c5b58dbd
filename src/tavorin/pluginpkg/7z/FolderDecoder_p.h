#pragma once

#include <tavorin/platform/Bytes.h>
#include <tavorin/pluginpkg/7z/K7zDatabase_p.h>
#include <tavorin/pluginpkg/7z/K7zInStream_p.h>
#include <tavorin/pluginpkg/7z/K7zResult_p.h>

#include <cstdint>
#include <memory>

namespace tavorin::sevenz {

/// Bytes on the heap that, unlike a vector's, are not cleared first: memory is only touched as data really comes.
class Buffer
{
public:
    static constexpr std::uint64_t kMaxSize = 0xFFFFFFFF;

    /// Drops what it held. OutOfMemory above kMaxSize.
    K7zResult allocate(std::uint64_t size);
    [[nodiscard]] MutableBytes bytes() const { return {m_data.get(), m_size}; }

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;
};

/// Replaces `block` with the folder's unpacked bytes and checks the folder's CRC. Three layouts are supported: one
/// main coder (copy, LZMA or LZMA2), one followed by the x86 or the ARM filter, and three that feed BCJ2.
K7zResult decodeFolder(const K7zFolder &folder, K7zInStream &archive, Buffer &block);

} // namespace tavorin::sevenz
