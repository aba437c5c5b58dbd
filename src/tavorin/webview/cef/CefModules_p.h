#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

/// Which files make up the CEF back end, and where they are. The modules come in two plug-ins, "cef" (the engine) and
/// "cxkit" (the rest), or in their "49" builds for old systems.
namespace tavorin::cef {

enum CefModule : int {
    kEngineModule = 1, ///< "libcef.dll"
    kViewModule = 2, ///< "cxwebview.dll", the host module that the library loads
    kScriptsModule = 4, ///< "cxrender.dll"
    kPageClientModule = 8, ///< "cxbrowserclient.dll"
    kFunctionsModule = 16, ///< "cxfunction.dll"
    kJsServiceModule = 32, ///< "cxjsservice.dll": named, but never looked for
};

/// The modules that a CEF back end needs, walked in ascending order.
inline constexpr int kRequiredModules =
    kEngineModule | kViewModule | kScriptsModule | kPageClientModule | kFunctionsModule;
inline constexpr int kRequiredModuleBits[] = {kEngineModule, kViewModule, kScriptsModule, kPageClientModule,
                                              kFunctionsModule};

/// Whether the "49" build is to be used: the registry value "ForceUse49" decides, else a Windows release before
/// Vista. Read anew at every call.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isCef49Forced();

/// The file name of a module, such as "cxwebview.dll"; empty for a bit that names no module.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QByteArray cefModuleFileName(int bit);

/// The plug-in that holds the module: "cef" or "cxkit", or their "49" builds.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString cefModulePluginName(int bit);

/// The modules that a plug-in of that name provides: 1 for the engine's, 30 for the kit's, else 0.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int cefPluginModuleMask(const QString &pluginName);

/// The module's absolute path, in the folder that the plug-in manager gives its plug-in.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString cefModulePath(int bit);

/// The module's path below the installation's own plug-in folder, "addons", as when no plug-in manager exists.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString cefModuleFallbackPath(int bit);

/// Whether the module at that path, given with its Windows file name, is on disk.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool cefModuleExists(const QString &path);

/// The plug-in folder that holds the CEF cache, fixed for the process at the first call.
[[nodiscard]] const QString &cefCachePluginName();

} // namespace tavorin::cef
