#include "UserData_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/IniFile_p.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/skin/SkinFolders_p.h>

#include <QDir>
#include <QDirIterator>

namespace tavorin::skin {
namespace {

constexpr char kAutoSwitchSkin[] = "autoSwitchSkin";

} // namespace

SkinSwitches::SkinSwitches(const KLitOfficeInfo &host)
    : m_settings(QSettings::UserScope, host.organization, host.application)
{
    m_settings.beginGroup(host.version);
    m_settings.beginGroup("common");
}

bool SkinSwitches::isDevelopmentMode() const
{
    return m_settings.value("IsDevelopmentMode", false).toBool();
}

bool SkinSwitches::isSupportChangeColor() const
{
    return m_settings.value("IsSupportChangeColor", true).toBool();
}

bool SkinSwitches::autoSwitchSkin() const
{
    return m_settings.value(kAutoSwitchSkin, true).toBool();
}

void SkinSwitches::disableAutoSwitchSkin()
{
    m_settings.setValue(kAutoSwitchSkin, false);
}

QString cloudUserId(const KLitOfficeInfo &host)
{
    const platform::RegistrySettings settings(QSettings::UserScope, host.organization, "qpxcloud");
    return settings.value("userinfo/userId").toString();
}

bool cloudSignsInByItself(const KLitOfficeInfo &host)
{
    return IniFile(host.userDataPath + "/QPX Cloud Files/userdata/dravo/config.ini").value("autologin").toBool();
}

QString userFolderName(const QString &userId)
{
    if (userId.isEmpty())
        return QStringLiteral("default");
    return platform::isPlainFileName(userId) ? userId : QString();
}

bool acceptUserId(const QString &userId)
{
    if (!userFolderName(userId).isEmpty())
        return true;
    logWarning(kLogTag, "KSkin: the user id is no folder name: " + userId);
    return false;
}

QString standardSkinName(const KLiteSkinInfo &defaultSkin, bool isEduVersion)
{
    return isEduVersion && !defaultSkin.eduFallbackSkin.isEmpty() ? defaultSkin.eduFallbackSkin : defaultSkin.name;
}

void copyMissingFiles(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || source == target || !QDir().mkpath(target))
        return;

    QDirIterator entries(source, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        const QString copy = target + entry.mid(source.size());
        if (entries.fileInfo().isDir())
            QDir().mkpath(copy);
        else
            QFile::copy(entry, copy);
    }
}

} // namespace tavorin::skin
