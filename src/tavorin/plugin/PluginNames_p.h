#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

/// How the names and versions of plug-ins become folders and addresses. They come from servers, so each is tested
/// where it enters.
namespace tavorin {

/// One path component.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isSafePluginName(const QString &name);
/// Digits and dots, and not empty.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isSafePluginVersion(const QString &version);
/// The safe versions of a list that ";" separates, in their order.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QStringList pluginVersionList(const QString &list);
/// Whether the address begins with "http://" or "https://", in any case.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isHttpUrl(const QString &url);

/// The folder that holds all of the user's lists, versions and plug-in data.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString userPluginRoot();
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString pluginVersionFolder(const QString &name, const QString &version);
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString shippedPluginFolder(const QString &name);

/// Fills "$plugin_name$", "$plugin_version$" and "$plugin_diffversion$". Nothing is escaped.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString expandUrlTemplate(QString urlTemplate, const QString &name,
                                                                const QString &version, const QString &diffVersion);

} // namespace tavorin
