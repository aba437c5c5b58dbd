#pragma once

#include <tavorin/Export.h>

#include <cstddef>

/// The block cipher IDEA. The servers do the deciphering, so only enciphering is offered.
class TAVORIN_AUTOTEST_EXPORT KIdea
{
public:
    static constexpr std::size_t kKeySize = 16;
    static constexpr std::size_t kBlockSize = 8;

    /// Enciphers `size` bytes block by block; `output` may be `input`. False for a null pointer or a partial block.
    [[nodiscard]] static bool ecb(const unsigned char *key, const unsigned char *input, unsigned char *output,
                                  std::size_t size);
};
