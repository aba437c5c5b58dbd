#include "UpdateSupport_p.h"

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

std::optional<platform::Folder> makeFolderBelow(const fs::path &folder, const fs::path &relative,
                                                std::error_code &error)
{
    const std::optional<platform::Folder> root = platform::Folder::open(folder);
    std::optional<platform::Folder> made = root ? root->makeBelow(relative) : std::nullopt;
    error = made ? std::error_code() : std::error_code(errno, std::generic_category());
    return made;
}

} // namespace tavorin::update
