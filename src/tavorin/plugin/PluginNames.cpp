#include "PluginNames_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/runtime/Dirs.h>

#include <algorithm>

namespace tavorin {

bool isSafePluginName(const QString &name)
{
    return platform::isPlainFileName(name);
}

bool isSafePluginVersion(const QString &version)
{
    const auto isDigitOrDot = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; };
    return !version.isEmpty() && std::all_of(version.begin(), version.end(), isDigitOrDot);
}

QStringList pluginVersionList(const QString &list)
{
    const QStringList parts = list.split(u';');
    QStringList versions;
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(versions), isSafePluginVersion);
    return versions;
}

bool isHttpUrl(const QString &url)
{
    return url.startsWith(u"http://", Qt::CaseInsensitive) || url.startsWith(u"https://", Qt::CaseInsensitive);
}

QString userPluginRoot()
{
    return zrt::dirs::fennickHome() + "/qpx";
}

QString pluginVersionFolder(const QString &name, const QString &version)
{
    return zrt::addonsRootPath(zrt::AddonsPool, false) + u'/' + name + u'_' + version;
}

QString shippedPluginFolder(const QString &name)
{
    return zrt::addonsRootPath(zrt::AddonsShipped, false) + u'/' + name;
}

QString expandUrlTemplate(QString urlTemplate, const QString &name, const QString &version, const QString &diffVersion)
{
    return urlTemplate.replace(QStringLiteral("$plugin_diffversion$"), diffVersion)
        .replace(QStringLiteral("$plugin_name$"), name)
        .replace(QStringLiteral("$plugin_version$"), version);
}

} // namespace tavorin
