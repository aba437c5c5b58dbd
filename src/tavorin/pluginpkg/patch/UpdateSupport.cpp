#include "UpdateSupport_p.h"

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

} // namespace tavorin::update
