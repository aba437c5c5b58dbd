#include "KxUserAgentUtil.h"

#include "KxUserAgentUtil_p.h"

#include <tavorin/diag/identity/Hdid_p.h>
#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistryPaths.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/config/Info.h>

#include <QDateTime>
#include <QSysInfo>
#include <QVariant>

#include <array>

using namespace tavorin;

namespace {

constexpr char kVersionValue[] = "HKEY_CURRENT_USER\\Software\\Fennick\\Office\\6.0\\Common\\Version";
constexpr char kFallbackDeviceId[] = "5D0C7A41E9B2463F8A17C3E6B49F20D8";
constexpr int kLongestText = 259;

QString toUrlSafeBase64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

QString readVersion()
{
    std::optional<QString> registered = platform::readRegPathValue(kVersionValue);
    if (!registered)
        registered = platform::readRegPathValue(platform::toLocalMachineRegPath(kVersionValue));
    if (registered && !registered->isEmpty())
        return registered->left(kLongestText);

    QStringList numbers;
    for (const QString &name : QStringList{"MajorVersion", "FirstVersion", "SecondVersion", "Version"})
        numbers.append(QString::number(zrt::info::setupConfig("Version/" + name).toUInt()));
    return numbers.join(u'.');
}

QString readDeviceId()
{
    std::array<wchar_t, kLongestText + 1> buffer{};
    const bool isKnown = hdid2GetString(buffer.data(), buffer.size()) != 0;
    return isKnown ? QString::fromWCharArray(buffer.data()) : QString(kFallbackDeviceId);
}

QString composeUserAgent()
{
    // The maker's servers parse this layout, and know the desktop suite by the word "windows".
    const platform::WindowsVersion system = platform::windowsVersion();
    return QString("QPXUA/1.0 (pc-office:%1; windows:%2.%3%4; %5:%6)")
        .arg(KxUserAgentUtil::getVersion(), QString::number(system.majorVersion), QString::number(system.minorVersion),
             userAgentArchitecture(QSysInfo::buildCpuArchitecture(), QSysInfo::currentCpuArchitecture()),
             KxUserAgentUtil::getHDID2(), toUrlSafeBase64(QSysInfo::machineHostName()));
}

} // namespace

QString userAgentArchitecture(const QString &build, const QString &machine)
{
    if (machine == u"x86_64")
        return build == u"i386" ? QStringLiteral(" WOW64") : QStringLiteral(" Win64 x64");
    if (machine == u"ia64")
        return QStringLiteral(" Win64 IA64");
    return {};
}

QString KxUserAgentUtil::getUserAgent()
{
    static const QString userAgent = composeUserAgent();
    return userAgent;
}

QString KxUserAgentUtil::getBase64UserAgent()
{
    return toUrlSafeBase64(getUserAgent());
}

QNetworkCookie KxUserAgentUtil::getUserAgentCookie()
{
    QNetworkCookie cookie("qpxua", getBase64UserAgent().toUtf8());
    const QString domain = QString::fromStdString(deployment::value("Maker/Domain"));
    if (!domain.isEmpty())
        cookie.setDomain(domain.startsWith(u'.') ? domain : u'.' + domain);
    cookie.setPath("/");
    cookie.setExpirationDate(QDateTime::currentDateTime().addYears(1));
    return cookie;
}

QString KxUserAgentUtil::getUserAgentTargetUrl()
{
    return QString::fromStdString(deployment::value("Maker/SiteRoot"));
}

QString KxUserAgentUtil::getVersion()
{
    static const QString version = readVersion();
    return version;
}

QString KxUserAgentUtil::getHDID2()
{
    static const QString deviceId = readDeviceId();
    return deviceId;
}
