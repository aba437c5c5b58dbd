/*
 * Builds the paths of the hive files, creates files and folders with modes that fit their
 * audience, and moves damaged files away. Other processes may do the same at any moment, so a file
 * or folder that appears between a check and its creation is accepted.
 */
#include "HiveFiles_p.h"

#include <tavorin/platform/KnownFolders.h>

#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace tavorin::platform::hiveFiles {
namespace {

constexpr fs::perms kSharedFile{0644};
constexpr fs::perms kSharedFolder{0755};

// Climbs until a folder exists, then creates the missing ones from the top down. A folder that
// another process makes in the meantime keeps its mode, since create_directory() then answers
// false.
void createFolders(const fs::path &path, fs::perms permissions)
{
    if (!isMissing(path))
        return;
    createFolders(path.parent_path(), permissions);
    std::error_code ignored;
    if (fs::create_directory(path, ignored))
        fs::permissions(path, permissions, ignored);
}

fs::path withSuffix(fs::path path, const std::string &suffix)
{
    // Unlike "/", this adds no separator: "hkcu.db" and "-wal" give "hkcu.db-wal".
    return path += suffix;
}

} // namespace

fs::path folder(Audience audience)
{
    return (audience == Audience::User ? folders::configHome() : folders::systemConfig()) / "tavorin/registry";
}

bool isMissing(const fs::path &file)
{
    // A file that cannot be examined, for example for want of permission, has another type and
    // does not count as missing.
    std::error_code ignored;
    return fs::status(file, ignored).type() == fs::file_type::not_found;
}

bool create(const fs::path &file, Audience audience)
{
    const bool isPrivate = audience == Audience::User;
    createFolders(file.parent_path(), isPrivate ? fs::perms::owner_all : kSharedFolder);

    const fs::perms permissions = isPrivate ? kPrivateFile : kSharedFile;
    auto created = File::open(file, File::Mode::CreateNew, permissions);
    if (!created)
        return errno == EEXIST;
    // Some file systems have no modes.
    static_cast<void>(created->setPermissions(permissions));
    return true;
}

// The folder is opened before the lock is tried, in the order of the members' declaration. Only
// EWOULDBLOCK counts as a refusal; a folder that cannot be opened leaves the object unlocked but
// not refused.
FolderLock::FolderLock(const fs::path &file, File::Lock kind)
    : m_folder(File::open(file.parent_path(), File::Mode::Read))
    , m_isRefused(m_folder && !m_folder->tryLock(kind) && errno == EWOULDBLOCK)
{
}

std::optional<fs::path> setAside(const fs::path &file)
{
    std::error_code error;
    fs::path target;
    int number = 0;
    do {
        target = withSuffix(file, ".damaged-" + std::to_string(++number));
    } while (fs::exists(target, error));

    // The hive goes last: a new one must never meet the journal of the old.
    for (const char *suffix : {"-wal", "-shm", "-journal", ""})
        fs::rename(withSuffix(file, suffix), withSuffix(target, suffix), error);
    // Each rename overwrites `error`, so only the last one, of the hive itself, decides. Journals
    // that do not exist are no failure.
    return error ? std::nullopt : std::optional(target);
}

} // namespace tavorin::platform::hiveFiles
