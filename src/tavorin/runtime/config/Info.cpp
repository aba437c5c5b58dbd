#include "Info.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/CachedText_p.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/IniFile_p.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QLocale>
#include <QStringList>
#include <QSysInfo>

#include <chrono>
#include <limits>

using tavorin::CachedText;
using tavorin::IniFile;

namespace zrt::info {
namespace {

QVariant installConfig(const QString &key)
{
    return IniFile(dirs::utility() + "/install.ini", IniFile::Encoding::Latin1).value(key);
}

/// Steps the counter of started processes, which runs from 1 to 65535 and then starts again.
quint16 nextWindowCount()
{
    const QString key = "6.0/Common/WindowCount";
    const int previous = settings::queryString(key).toInt();
    const int count = previous > 0 && previous < std::numeric_limits<quint16>::max() ? previous + 1 : 1;
    const bool toProductStore = false;
    settings::setValue(key, QString::number(count), toProductStore);
    return static_cast<quint16>(count);
}

} // namespace

QString version()
{
    static CachedText version;
    return version.get([] {
        QStringList parts;
        for (const QString &name : QStringList{"MajorVersion", "FirstVersion", "SecondVersion", "Version"})
            parts.append(setupConfig("Version/" + name).toString());
        return parts.join(u'.');
    });
}

QVariant setupConfig(const QString &key)
{
    static const auto &file = *new IniFile(dirs::officeConfigs() + "/setup.cfg", IniFile::Encoding::Latin1);
    return file.value(key);
}

bool isInstallPerUser()
{
    return installConfig("update/InstallPerUser").toBool();
}

QString lowerVersion()
{
    static CachedText version;
    return version.get([] {
        const QVariant value = installConfig("update/lowerversion");
        return value.isValid() ? value.toString() : "0.0.0.0";
    });
}

QString extraDistSrc()
{
    const tavorin::platform::RegistrySettings store(QSettings::UserScope, organization(), productName());
    return store.value("6.0/Common/ExtraDistSrc").toString();
}

QString osArch()
{
    return QSysInfo::currentCpuArchitecture().contains("64") ? QStringLiteral("X64") : QStringLiteral("X86");
}

QString osLocale()
{
    return QLocale::system().name();
}

QString platform()
{
    return "windows";
}

QString sessionId()
{
    static CachedText id;
    return id.get([] {
        const auto ticks = static_cast<quint16>(std::chrono::steady_clock::now().time_since_epoch().count());
        return QString::number(quint32{ticks} << std::numeric_limits<quint16>::digits | nextWindowCount());
    });
}

} // namespace zrt::info
