/*
 * Maps a file read-only and gives the mapping one owner, whose m_bytes tells what to unmap; an
 * empty range stands for no mapping.
 */
#include "MappedFile.h"

#include <utility>

#include <sys/mman.h>

namespace tavorin::platform {

std::optional<MappedFile> MappedFile::open(const std::filesystem::path &path)
{
    const auto file = File::open(path, File::Mode::Read);
    return file ? map(*file) : std::nullopt;
}

std::optional<MappedFile> MappedFile::map(const File &file)
{
    const auto size = file.size();
    if (!size)
        return std::nullopt;
    // mmap() fails for a length of zero, so an empty file succeeds without calling it.
    if (*size == 0)
        return MappedFile(Bytes());

    const void *address = ::mmap(nullptr, *size, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
    if (address == MAP_FAILED)
        return std::nullopt;
    return MappedFile(Bytes(static_cast<const std::uint8_t *>(address), *size));
}

MappedFile::MappedFile(Bytes bytes)
    : m_bytes(bytes)
{
}

// Emptying the source keeps its destructor from unmapping the range that now belongs here.
MappedFile::MappedFile(MappedFile &&other) noexcept
    : m_bytes(std::exchange(other.m_bytes, {}))
{
}

MappedFile &MappedFile::operator=(MappedFile &&other) noexcept
{
    std::swap(m_bytes, other.m_bytes);
    return *this;
}

MappedFile::~MappedFile()
{
    if (!m_bytes.empty())
        ::munmap(const_cast<std::uint8_t *>(m_bytes.data()), m_bytes.size());
}

} // namespace tavorin::platform
