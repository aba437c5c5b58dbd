#include "FileStamp.h"

#include <sys/stat.h>

namespace tavorin::platform {

FileStamp FileStamp::of(const std::filesystem::path &path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return {status.st_ino, status.st_size,
            std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec)};
}

} // namespace tavorin::platform
