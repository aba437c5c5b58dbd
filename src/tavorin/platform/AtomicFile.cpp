/*
 * The content goes into a freshly named file in the target's folder, and commit() renames that
 * file over the target. The temporary name doubles as the state: while it is set, the destructor
 * removes the file, and a commit or a move clears it. Writing must be finished before a commit,
 * which closes the file.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include <unistd.h>

namespace tavorin::platform {

std::optional<AtomicFile> AtomicFile::create(const std::filesystem::path &target, std::filesystem::perms permissions)
{
    const std::filesystem::path parent = target.parent_path();
    // A bare name such as "settings" has an empty parent and means the current folder.
    std::optional<Folder> folder = Folder::open(parent.empty() ? std::filesystem::path(".") : parent);
    return folder ? createIn(std::move(*folder), target.filename(), permissions) : std::nullopt;
}

std::optional<AtomicFile> AtomicFile::create(const Folder &folder, const std::filesystem::path &name,
                                             std::filesystem::perms permissions)
{
    std::optional<Folder> own = folder.makeBelow({});
    return own ? createIn(std::move(*own), name, permissions) : std::nullopt;
}

std::optional<AtomicFile> AtomicFile::createIn(Folder folder, const std::filesystem::path &name,
                                               std::filesystem::perms permissions)
{
    // The name does not contain the target's, which may already be as long as the file system allows.
    std::random_device random;
    // Another number is tried only when the name is taken; any other error ends the loop, with
    // errno still telling the cause.
    do {
        const std::filesystem::path temporary = ".tavorin-" + std::to_string(random());
        if (auto file = folder.openFile(temporary, File::Mode::CreateNew, permissions))
            return AtomicFile(std::move(*file), std::move(folder), temporary, name);
    } while (errno == EEXIST);
    return std::nullopt;
}

AtomicFile::AtomicFile(File file, Folder folder, std::filesystem::path temporary, std::filesystem::path target)
    : m_file(std::move(file))
    , m_folder(std::move(folder))
    , m_temporary(std::move(temporary))
    , m_target(std::move(target))
{
}

// Emptying the other's temporary name keeps its destructor from removing the file that now belongs
// here.
AtomicFile::AtomicFile(AtomicFile &&other) noexcept
    : AtomicFile(std::move(other.m_file), std::move(other.m_folder), std::exchange(other.m_temporary, {}),
                 std::move(other.m_target))
{
}

AtomicFile::~AtomicFile()
{
    if (m_temporary.empty())
        return;
    // The removal may change errno, which the caller may yet read after a failed commit().
    const int error = errno;
    ::unlinkat(m_folder.descriptor(), m_temporary.c_str(), 0);
    errno = error;
}

bool AtomicFile::commit()
{
    return m_file.sync() && commitWithoutSync();
}

bool AtomicFile::commitWithoutSync()
{
    const int folder = m_folder.descriptor();
    // Closing comes first because it can still report a failed write. On failure the temporary
    // name stays set, so the destructor cleans up.
    if (!m_file.close() || ::renameat(folder, m_temporary.c_str(), folder, m_target.c_str()) != 0)
        return false;
    m_temporary.clear();
    return true;
}

} // namespace tavorin::platform
