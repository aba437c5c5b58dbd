#include "DemoFolders.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>

namespace platform = tavorin::platform;

QString demoScratchFolder()
{
    // A fixed name in the shared temporary folder would be every user's, and the first to make it would own it.
    const std::filesystem::path folder = platform::folders::privateTemp() / "demo";
    return platform::makeOwnFolderPrivate(folder) ? platform::fromPath(folder) : QString();
}
