#include "KLiteVersionHelper.h"
#include "KLiteVersionHelper_p.h"

#include <tavorin/liteui/dialogs/UpdateFullPacketMsgBox.h>
#include <tavorin/platform/NamedLock.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/runtime/tasks/KProcessLauncher.h>

#include <QCoreApplication>
#include <QUuid>

namespace tavorin::KLiteVersionHelper {
namespace {

// The suite's setup, patch and differential patch hold these while they run.
constexpr QStringView kSetupMutex = u"Global\\qpxsetup_C42D7A0A-2868-45FF-92EE-9B7AE7124588";
constexpr QStringView kPatchMutex = u"Global\\qpxpatch_C42D7A0A-2868-45FF-92EE-9B7AE7124588";
constexpr QStringView kDiffPatchMutex = u"Global\\qpx_diff_patch_C42D7A0A-2868-45FF-92EE-9B7AE7124588";

constexpr char kContext[] = "UpdateFullPacketMsgBox";

void startUpdate()
{
    const QString arguments = QStringLiteral("/from=manual /guid:%1").arg(QUuid::createUuid().toString());
    startProcess(zrt::dirs::qtoolex() + QStringLiteral("/qpxupdate.exe"), arguments);
}

QString message(bool installed)
{
    return installed ? QCoreApplication::translate(kContext,
                                                   "This feature has been installed, but has not been enabled.\n"
                                                   "Save the data and restart the QPX software to enable this feature.")
                     : QCoreApplication::translate(kContext,
                                                   "The feature you want to use is being downloaded and installed, "
                                                   "please be patient and wait for the installation to complete.");
}

int showBox(QWidget *parent, WId owner, bool startUpdater)
{
    UpdateFullPacketMsgBox box(parent);
    if (!parent && owner)
        box.setNativeParent(owner);
    const bool installed = isInstalledButNotEnabled();
    box.setMessage(message(installed));
    box.adjustSize();
    const int result = box.exec();
    if (!installed && startUpdater)
        startUpdate();
    return result;
}

} // namespace

bool isInstalledButNotEnabled()
{
    for (const QStringView mutex : {kSetupMutex, kPatchMutex, kDiffPatchMutex}) {
        if (platform::NamedLock::isHeld(mutex))
            return false;
    }
    const QString recorded = KCommonSettings().value(QStringLiteral("Version")).toString();
    return !recorded.isNull() && recorded != zrt::info::version();
}

int showNeedUpateFullPackMsgBox(QWidget *parent, bool startUpdater)
{
    return showBox(parent, 0, startUpdater);
}

int showNeedUpateFullPackMsgBox(WId parent, bool startUpdater)
{
    return showBox(nullptr, parent, startUpdater);
}

} // namespace tavorin::KLiteVersionHelper
