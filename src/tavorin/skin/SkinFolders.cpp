#include "SkinFolders_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/IniFile_p.h>

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace tavorin::skin {
namespace {

struct IniField
{
    const char *key;
    QString KLiteSkinInfo::*member;
};

constexpr std::array kIniFields{
    IniField{"style", &KLiteSkinInfo::style},
    IniField{"xmlFile", &KLiteSkinInfo::xmlFile},
    IniField{"rccFile", &KLiteSkinInfo::rccFile},
    IniField{"baseSkin", &KLiteSkinInfo::baseSkin},
};

QString themeFileIn(const QString &folder, const QString &uiName)
{
    return QStringLiteral("%1/%2.kuip").arg(folder, uiName);
}

/// The one group that speaks for the host: that of its second interface replaces its own wholly.
QString hostGroup(const QStringList &groups, const KLitOfficeInfo &host)
{
    if (host.hasExtraUi && groups.contains(host.extraUiName))
        return host.extraUiName;
    return groups.contains(host.uiName) ? host.uiName : QString();
}

} // namespace

IniSettings::IniSettings(const QString &path)
    : QSettings(path, IniFormat)
{
    setIniCodec("UTF-8");
}

QString namedFolder(const QString &parent, const QString &name)
{
    return !parent.isEmpty() && platform::isPlainFileName(name) ? parent + u'/' + name : QString();
}

KLiteSkinInfo describeFolder(const QString &name, const QString &folder, const KLitOfficeInfo &host)
{
    KLiteSkinInfo info;
    info.name = name;
    info.path = folder;
    info.themeFile = themeFileIn(folder, host.uiName);
    if (host.hasExtraUi)
        info.extraThemeFile = themeFileIn(folder, host.extraUiName);
    return info;
}

QString noThemeForHost(const KLiteSkinInfo &info, const KLitOfficeInfo &host)
{
    return QStringLiteral("%1 has no theme file %2 for the application name \"%3\"")
        .arg(info.path, QFileInfo(info.themeFile).fileName(), host.uiName);
}

void readSkinIni(KLiteSkinInfo &info, const KLitOfficeInfo &host, const KLiteSkinInfo &oldVersion)
{
    const QString path = info.path + "/skin.ini";
    if (!QFileInfo(path).isFile()) {
        for (const IniField &field : kIniFields)
            info.*field.member = oldVersion.*field.member;
        return;
    }

    const IniFile ini(path);
    const QString group = hostGroup(IniSettings(path).childGroups(), host);
    for (const auto &[key, member] : kIniFields) {
        QString &value = info.*member;
        if (!group.isEmpty())
            value = ini.value(group + u'/' + QLatin1String(key)).toString();
        if (value.isEmpty())
            value = ini.value(QStringLiteral("common/") + QLatin1String(key)).toString();
    }
    info.rccFile = platform::withForwardSlashes(info.rccFile);
}

QStringList themeFiles(const KLiteSkinInfo &info)
{
    return existingPaths({info.themeFile, info.extraThemeFile});
}

QStringList existingPaths(const QStringList &paths)
{
    QStringList existing;
    std::ranges::copy_if(paths, std::back_inserter(existing),
                         [](const QString &path) { return QFileInfo::exists(path); });
    return existing;
}

} // namespace tavorin::skin
