#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include <unistd.h>

namespace tavorin::platform {

std::optional<AtomicFile> AtomicFile::create(const std::filesystem::path &target, std::filesystem::perms permissions)
{
    // The name does not contain the target's, which may already be as long as the file system allows.
    std::random_device random;
    do {
        const std::filesystem::path temporary = target.parent_path() / (".tavorin-" + std::to_string(random()));
        if (auto file = File::open(temporary, File::Mode::CreateNew, permissions))
            return AtomicFile(std::move(*file), temporary, target);
    } while (errno == EEXIST);
    return std::nullopt;
}

AtomicFile::AtomicFile(File file, std::filesystem::path temporary, std::filesystem::path target)
    : m_file(std::move(file))
    , m_temporary(std::move(temporary))
    , m_target(std::move(target))
{
}

AtomicFile::AtomicFile(AtomicFile &&other) noexcept
    : AtomicFile(std::move(other.m_file), std::exchange(other.m_temporary, {}), std::move(other.m_target))
{
}

AtomicFile::~AtomicFile()
{
    if (m_temporary.empty())
        return;
    const int error = errno;
    ::unlink(m_temporary.c_str());
    errno = error;
}

bool AtomicFile::commit()
{
    return m_file.sync() && commitWithoutSync();
}

bool AtomicFile::commitWithoutSync()
{
    if (!m_file.close() || std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return false;
    m_temporary.clear();
    return true;
}

} // namespace tavorin::platform
