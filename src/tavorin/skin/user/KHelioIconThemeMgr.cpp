#include "KHelioIconThemeMgr.h"

#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginsSettings.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/skin/SkinFolders_p.h>
#include <tavorin/skin/plugins/KLiteuiSkinUtil.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QProcess>

using namespace tavorin;

namespace {

constexpr char kNameKey[] = "kicontheme/IconThemeName";
constexpr char kPathKey[] = "kicontheme/IconThemePath";
constexpr char kDefaultTheme[] = "default";

} // namespace

KIconThemeInfo::KIconThemeInfo(const QString &name, const QString &displayName, const QString &thumbPath)
    : m_name(name)
    , m_displayName(displayName)
    , m_thumbPath(thumbPath)
{
}

KHelioIconThemeMgr::KHelioIconThemeMgr(QObject *parent)
    : QObject(parent)
{
}

QList<KIconThemeInfo> KHelioIconThemeMgr::getIconThemeList() const
{
    // The names are shown to the user, and their translations come with those of the lite windows.
    KLiteUiRes::ensure();
    return {KIconThemeInfo(kDefaultTheme, tr("2019default"), ":/icons_svg/other/icontheme_thumb_2019default.svg")};
}

QString KHelioIconThemeMgr::getIconTheme() const
{
    return KPluginsSettings().value(kNameKey, QString(kDefaultTheme)).toString();
}

QString KHelioIconThemeMgr::getIconThemePath() const
{
    return KPluginsSettings().value(kPathKey).toString();
}

bool KHelioIconThemeMgr::setIconTheme(const QString &name, const QString &path)
{
    KPluginsSettings settings;
    settings.setValue(kNameKey, name.isEmpty() ? QString(kDefaultTheme) : name);
    settings.setValue(kPathKey, path);
    return true;
}

void KHelioIconThemeMgr::applyIconThemeAsync(std::function<void(const QString &)> callback)
{
    auto *process = new QProcess(this);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [process, callback = std::move(callback), name = getIconTheme()] {
                process->deleteLater();
                if (callback)
                    callback(name);
            });
    connect(process, &QProcess::errorOccurred, this, [process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        logWarning(skin::kLogTag, "KHelioIconThemeMgr: cannot start " + process->program());
        process->deleteLater();
    });
    process->start(platform::nativeBinaryPath(KLiteuiSkinUtil::getInstance().tavmiscPath()), {"-changeicon"});
}

#include "moc_KHelioIconThemeMgr.cpp"
