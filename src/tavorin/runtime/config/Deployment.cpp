#include "Deployment.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/runtime/config/ProfileFile_p.h>

namespace tavorin::deployment {

std::string value(std::string_view key)
{
    // Never destroyed: abandoned threads and exit handlers still ask.
    static const auto &file = *new ProfileFile(platform::folders::library() / "cfgs/deployment.ini");
    const auto parts = ProfileFile::Key::split(key);
    return parts ? file.value(*parts) : std::string();
}

} // namespace tavorin::deployment
