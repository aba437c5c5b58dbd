#include "InstallRoot_p.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Unicode.h>
#include <tavorin/platform/registry/Registry.h>

#include <algorithm>

namespace platform = tavorin::platform;

namespace zrt {
namespace {

constexpr char kCommonKey[] = R"(Software\Fennick\Office\6.0\Common)";
constexpr char kUninstallKey[] = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Fennick Office)";

bool holdsLibrary(const std::filesystem::path &folder)
{
    // An installation without the development link has the library only under its versioned name.
    std::error_code ignored;
    return std::filesystem::exists(folder / "libtavorin.so", ignored)
        || std::filesystem::equivalent(folder, platform::folders::library(), ignored);
}

/// "suite6" in the folder that the user's value names, else the machine's; empty when neither names one.
std::wstring registeredRoot(std::string_view key, std::string_view name)
{
    for (const auto hive : {platform::RegistryRoot::CurrentUser, platform::RegistryRoot::LocalMachine}) {
        std::string folder = platform::RegistryKey(hive, key).text(name).value_or("");
        std::ranges::replace(folder, '\\', '/');
        if (!folder.empty())
            return platform::toWide(folder + "/suite6");
    }
    return {};
}

std::wstring findInstallRoot()
{
    const std::wstring folder = exeFolder();
    if (!folder.empty() && holdsLibrary(platform::toUtf8(folder)))
        return folder;
    if (std::wstring root = registeredRoot(kCommonKey, "InstallRoot"); !root.empty())
        return root;
    return folder.empty() ? registeredRoot(kUninstallKey, "LocationRoot") : folder;
}

} // namespace

std::wstring exeFolder()
{
    return platform::toWide(platform::folders::executable().native());
}

std::wstring installRootPath()
{
    // Never destroyed: the log asks while the process exits.
    static const auto &root = *new std::wstring(findInstallRoot());
    return root;
}

} // namespace zrt
