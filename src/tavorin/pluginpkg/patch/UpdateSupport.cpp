#include "UpdateSupport_p.h"

#include <tavorin/platform/Folder.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace tavorin::update {

bool liesWithin(const fs::path &path, const fs::path &folder)
{
    std::error_code ignored;
    fs::path ancestor = fs::weakly_canonical(path, ignored);
    while (!fs::equivalent(ancestor, folder, ignored)) {
        if (!ancestor.has_relative_path())
            return false;
        ancestor = ancestor.parent_path();
    }
    return true;
}

std::error_code removeFolder(const fs::path &folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    return error;
}

std::error_code makeFolderBelow(const fs::path &folder, const fs::path &relative)
{
    const std::optional<platform::Folder> root = platform::Folder::open(folder);
    if (root && root->makeBelow(relative))
        return {};
    return {errno, std::generic_category()};
}

} // namespace tavorin::update
