#include "PageCache.h"

#include <QFile>

#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin::test {
namespace {

/// The low bit of a page's entry in the answer of mincore().
constexpr unsigned char kResident = 1;

} // namespace

bool dropFromCache(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Only clean pages can be dropped.
    const bool dropped = ::fdatasync(descriptor) == 0 && ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(descriptor);
    return dropped && cachedBytes(path) == 0;
}

qint64 cachedBytes(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status = {};
    const qint64 size = ::fstat(descriptor, &status) == 0 ? status.st_size : -1;
    // A mapping reads nothing by itself; mincore() then tells which of its pages the cache holds.
    void *const mapping = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0) : MAP_FAILED;
    ::close(descriptor);
    if (size <= 0)
        return size;
    if (mapping == MAP_FAILED)
        return -1;

    const qint64 page = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> pages((size + page - 1) / page);
    qint64 cached = -1;
    if (::mincore(mapping, size, pages.data()) == 0) {
        cached = 0;
        for (std::size_t index = 0; index < pages.size(); ++index) {
            if (pages[index] & kResident)
                cached += std::min(page, size - qint64(index) * page);
        }
    }
    ::munmap(mapping, size);
    return cached;
}

} // namespace tavorin::test
