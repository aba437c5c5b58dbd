#include "KDcInfoCDetail.h"

#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/Registry.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>

using namespace tavorin::platform;

namespace KDcInfoCDetail {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEditionShift = 12;
constexpr unsigned int kLibraryProductBits = 5;
constexpr int kRegionShift = 4;
constexpr unsigned int kSubVersionMask = 0xF;
constexpr int kProcessTimeShift = 16;

std::atomic<Clock::time_point> startTime;

/// Fixed by the first report of the process, as the servers expect of one process.
QString productCode()
{
    static const quint16 code = quint16(unsigned(zrt::product::versionID()) << kEditionShift | kLibraryProductBits);
    return QString::number(code);
}

/// Tells the reports of one process from those of the next.
QString processCode()
{
    static const quint32 code = [] {
        const QVariant windowCount =
            zrt::settings::queryValue(QSettings::UserScope, R"(Software\Fennick\Office\6.0\Common)", "WindowCount");
        return quint32(Clock::now().time_since_epoch().count()) << kProcessTimeShift | quint16(windowCount.toInt());
    }();
    return QString::number(code);
}

QString regionCode()
{
    const auto region = quint16(unsigned(zrt::product::regionID()) << kRegionShift);
    return QString::number(region | (unsigned(zrt::product::subVersionID()) & kSubVersionMask));
}

/// Empty when the value is absent or longer than a number.
QString userNumber(const char *key, const char *name)
{
    const std::optional<RegistryValue> value = RegistryKey(RegistryRoot::CurrentUser, key).value(name);
    return value && value->bytes.size() <= sizeof(quint32) ? QString::number(value->dword()) : QString();
}

QString elapsedSeconds(bool isStart)
{
    const Clock::time_point now = Clock::now();
    if (isStart)
        startTime = now;
    return QString::number(std::chrono::duration_cast<std::chrono::seconds>(now - startTime.load()).count());
}

QString windowsName()
{
    switch (windowsVersion().majorVersion) {
    case kWindowsXP.majorVersion:
        return QStringLiteral("xp");
    case kWindows7.majorVersion:
        return QStringLiteral("win7");
    case kWindows10.majorVersion:
        return QStringLiteral("win10");
    default:
        return {};
    }
}

} // namespace

QStringList getInfoCollectVarArgs(int start, const QString &func, const QString &extra)
{
    const bool isStart = start != 0;
    return {
        productCode(),
        getLanguage(),
        processCode(),
        func,
        userNumber(R"(SOFTWARE\Fennick\Office\6.0\Common\updateinfo)", "showadinf"),
        regionCode(),
        userNumber(R"(SOFTWARE\Fennick\qpxcloud\userinfo)", "logintype"),
        elapsedSeconds(isStart),
        extra.isEmpty() ? QString::number(int(isStart)) : extra,
        zrt::product::industryNumber(),
        windowsName(),
    };
}

QStringList getInfoCollectVarArgsForFunc(const QString &func)
{
    return {productCode(), getLanguage(), windowsName(), func.isEmpty() ? QCoreApplication::applicationName() : func,
            zrt::product::industryNumber()};
}

} // namespace KDcInfoCDetail
