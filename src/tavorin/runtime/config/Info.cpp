#include "Info.h"

#include <tavorin/runtime/CachedText_p.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/IniFile_p.h>

#include <QLocale>
#include <QStringList>
#include <QSysInfo>

using tavorin::CachedText;
using tavorin::IniFile;

namespace zrt::info {
namespace {

QVariant installConfig(const QString &key)
{
    return IniFile(dirs::utility() + "/install.ini", IniFile::Encoding::Latin1).value(key);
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

} // namespace zrt::info
