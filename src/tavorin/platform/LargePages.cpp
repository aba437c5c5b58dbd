/*
 * Shrinks a range to the whole 2 MiB pages inside it and advises the kernel to back those with
 * huge pages.
 */
#include "LargePages.h"

#include <memory>

#include <sys/mman.h>

namespace tavorin::platform {

void preferLargePages(MutableBytes memory)
{
    constexpr std::size_t kLargePageSize = 2 << 20;

    void *start = memory.data();
    std::size_t size = memory.size();
    // A 6 MiB range that starts 1 MiB past a boundary shrinks to 5 MiB here and to 4 MiB below.
    if (std::align(kLargePageSize, kLargePageSize, start, size))
        ::madvise(start, size - size % kLargePageSize, MADV_HUGEPAGE);
}

void reserveLarge(QString &text, int size)
{
    text.reserve(size);
    preferLargePages({reinterpret_cast<std::uint8_t *>(text.data()), std::size_t(text.capacity()) * sizeof(QChar)});
}

} // namespace tavorin::platform
