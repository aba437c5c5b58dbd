#include "KnownFolders.h"

#include <tavorin/platform/File.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavorin::platform::folders {
namespace {

constexpr std::size_t kPasswdBufferSize = 16384;

fs::path tidy(const fs::path &path)
{
    const fs::path normal = path.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

/// A relative path in the environment is invalid by the XDG rules, and would move with the working directory.
std::optional<fs::path> absoluteFolder(std::string_view text)
{
    return text.starts_with('/') ? std::optional(tidy(text)) : std::nullopt;
}

fs::path userFolder(const char *variable, const char *belowHome)
{
    const auto folder = absoluteFolder(environment(variable));
    return folder ? *folder : home() / belowHome;
}

fs::path findLibraryFolder()
{
    // Runs as the library loads. Unlike dladdr(), this asks for the object alone and does not search its symbols.
    dl_find_object found = {};
    if (::_dl_find_object(reinterpret_cast<void *>(&findLibraryFolder), &found) != 0)
        return {};
    std::error_code ignored;
    return tidy(fs::absolute(found.dlfo_link_map->l_name, ignored).parent_path());
}

// The loader may know the library by a relative name, so ask before the host can change its working directory.
[[gnu::constructor]] void rememberLibraryFolder()
{
    static_cast<void>(library());
}

} // namespace

fs::path home()
{
    if (const auto folder = absoluteFolder(environment("HOME")))
        return *folder;

    std::array<char, kPasswdBufferSize> buffer;
    passwd entry = {};
    passwd *found = nullptr;
    ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
    return absoluteFolder(found ? found->pw_dir : "").value_or("/");
}

fs::path configHome()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

fs::path dataHome()
{
    return userFolder("XDG_DATA_HOME", ".local/share");
}

fs::path cacheHome()
{
    return userFolder("XDG_CACHE_HOME", ".cache");
}

fs::path systemConfig()
{
    const std::string_view list = environment("XDG_CONFIG_DIRS");
    return absoluteFolder(list.substr(0, list.find(':'))).value_or("/etc/xdg");
}

fs::path privateTemp()
{
    const fs::path shared = absoluteFolder(environment("TMPDIR")).value_or("/tmp");
    if (fs::path folder = shared / ("tavorin-" + std::to_string(::geteuid())); makeOwnFolderPrivate(folder))
        return folder;

    // Another user took the name first. Nobody else can do that below the home folder.
    fs::path folder = cacheHome() / "tavorin/tmp";
    makeOwnFolderPrivate(folder);
    return folder;
}

fs::path machineLocks()
{
    return absoluteFolder(environment("TAVORIN_MACHINE_LOCKS")).value_or("/run/lock");
}

fs::path executable()
{
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

fs::path library()
{
    // Never destroyed: abandoned threads and exit handlers still ask.
    static const fs::path &folder = *new fs::path(findLibraryFolder());
    return folder;
}

} // namespace tavorin::platform::folders
