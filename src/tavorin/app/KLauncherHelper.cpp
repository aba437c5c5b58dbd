#include "KLauncherHelper.h"

#include <tavorin/comm/services/KDravoIpcHelper.h>
#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/SystemUtils.h>

#include <QFileInfo>

namespace tavorin {

KLauncherRunParam::KLauncherRunParam() = default;

KLauncherRunParam::KLauncherRunParam(const QString &command, const QStringList &args)
    : command(command)
    , args(args)
{
}

KLauncherRunParam::KLauncherRunParam(const QStringList &args)
    : mode(OptionsOnly)
    , args(args)
{
}

KLauncherRunParam::KLauncherRunParam(const KLauncherRunParam &other) = default;
KLauncherRunParam &KLauncherRunParam::operator=(const KLauncherRunParam &other) = default;
KLauncherRunParam::~KLauncherRunParam() = default;

QStringList KLauncherRunParam::arguments() const
{
    if (mode == CheckService)
        return {QStringLiteral("CheckService")};
    if (mode == InstallService)
        return {QStringLiteral("InstallService")};

    QStringList list;
    if (mode == Run)
        list << QStringLiteral("Run");
    if (userAdmin)
        list << QStringLiteral("-User=Admin");
    if (rep)
        list << QStringLiteral("-Rep");
    if (!command.isEmpty())
        list << command;
    return list + args;
}

bool KLauncherHelper::run(const KLauncherRunParam &param)
{
    // The answer is kept from the first call, and may name the launcher as the suite's lists do.
    const QString launcher = zrt::dirs::launchExePath();
    if (launcher.isEmpty() || !QFileInfo::exists(platform::nativeBinaryPath(launcher)))
        return false;
    KDravoIpcHelper::kipcBroadcast(joinCommandLineParam(param.arguments()));
    return true;
}

} // namespace tavorin
