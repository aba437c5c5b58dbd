#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The five roots below which every plug-in file lies. They have no trailing "/", and any thread may ask for them.
namespace zrt {

/// The roots of plug-in files.
enum AddonsKind : int {
    AddonsAppList = 0, ///< The plug-in list of this application and suite version.
    AddonsSuiteLists = 1, ///< The folder that holds the list folders of all applications of this suite version.
    AddonsPool = 2, ///< The downloaded versions.
    AddonsData = 3, ///< What plug-ins store, and packages that were fetched ahead of need.
    AddonsShipped = 4, ///< The plug-ins that were installed with the suite.
};

/// The root of an AddonsKind; empty for any other number. `create` tries to make it.
TAVORIN_EXPORT QString addonsRootPath(int kind, bool create);

/// The same, but the shipped plug-ins are those of the installation that the registry names.
TAVORIN_EXPORT QString installAddonsRootPath(int kind, bool create);

/// The end of that root from "/addons" on, which is also its path on the plug-in server.
[[nodiscard]] TAVORIN_EXPORT QString addonsPath(int kind);

/// The plug-in list of an application of the suite version that the registry names; empty when there is no such file.
[[nodiscard]] TAVORIN_EXPORT QString versionPluginPlgPath(const QString &application);

} // namespace zrt
