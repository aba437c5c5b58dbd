#include "TreeCopy_p.h"

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/pluginpkg/patch/UpdateSupport_p.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace tavorin::update {
namespace {

bool areEqual(const fs::path &first, const fs::path &second)
{
    std::error_code ignored;
    if (fs::status(first, ignored).permissions() != fs::status(second, ignored).permissions())
        return false;
    const auto a = platform::MappedFile::open(first);
    const auto b = platform::MappedFile::open(second);
    return a && b && std::ranges::equal(a->bytes(), b->bytes());
}

/// Without its content. The owner may write to the copy whatever the source says, or it could not be filled.
bool copyFolder(const fs::path &source, const fs::path &target)
{
    std::error_code error;
    if (fs::create_directory(target, error)) {
        std::error_code ignored; // Some file systems have no permissions.
        fs::permissions(target, (fs::status(source, ignored).permissions() & fs::perms::all) | fs::perms::owner_all,
                        ignored);
    }
    return !error;
}

bool copyEntry(const fs::path &source, const fs::path &target)
{
    std::error_code error;
    const fs::file_type type = fs::symlink_status(source, error).type();
    if (type == fs::file_type::symlink || type != fs::symlink_status(target, error).type())
        fs::remove_all(target, error);

    switch (type) {
    case fs::file_type::directory:
        return copyFolder(source, target);
    case fs::file_type::symlink:
        fs::copy_symlink(source, target, error);
        return !error;
    case fs::file_type::regular:
        return areEqual(source, target) || !replaceWithCopy(source, target);
    default:
        return false;
    }
}

} // namespace

std::error_code replaceWithCopy(const fs::path &source, const fs::path &target)
{
    std::error_code error;
    const fs::perms permissions = fs::status(source, error).permissions() & fs::perms::all;
    const auto content = platform::MappedFile::open(source);
    auto copy = content ? platform::AtomicFile::create(target, platform::kPrivateFile) : std::nullopt;
    if (!copy || !copy->file().write(content->bytes()) || !copy->file().setPermissions(permissions) || !copy->commit())
        error.assign(errno, std::generic_category());
    return error;
}

bool copyTree(const fs::path &source, const fs::path &target)
{
    // Listed before anything is copied, since the target may lie inside the source.
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    if (error || makeFolder(target))
        return false;

    bool copiedAll = true;
    for (const fs::path &entry : entries)
        copiedAll &= copyEntry(entry, target / entry.lexically_relative(source));
    return copiedAll;
}

} // namespace tavorin::update
