#include "ScratchMapping.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/KnownFolders.h>

#include <string>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tavorin::platform {

std::optional<ScratchMapping> ScratchMapping::create(std::size_t size)
{
    std::string name = folders::privateTemp() / "scratch-XXXXXX";
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const File file(descriptor);
    ::unlink(name.c_str());

    // In a file with holes, a full disk would show only later, as a SIGBUS.
    if (::posix_fallocate(descriptor, 0, static_cast<off_t>(size)) != 0)
        return std::nullopt;
    void *address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (address == MAP_FAILED)
        return std::nullopt;
    return ScratchMapping(MutableBytes(static_cast<std::uint8_t *>(address), size));
}

ScratchMapping::ScratchMapping(MutableBytes bytes)
    : m_bytes(bytes)
{
}

ScratchMapping::ScratchMapping(ScratchMapping &&other) noexcept
    : m_bytes(std::exchange(other.m_bytes, {}))
{
}

ScratchMapping::~ScratchMapping()
{
    if (!m_bytes.empty())
        ::munmap(m_bytes.data(), m_bytes.size());
}

} // namespace tavorin::platform
