#include "KWatchDogCore_p.h"
#include "WatchDogLink_p.h"

#include <tavorin/app/KCoreApplication.h>

namespace tavorin::watchdog {

KWatchDogCore *applicationCore()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->getWatchDogCore() : nullptr;
}

void callCore(KWatchDogCore *core, void (KWatchDogCore::*slot)(DWORD), DWORD id)
{
    QMetaObject::invokeMethod(
        core, [core, slot, id] { (core->*slot)(id); }, Qt::QueuedConnection);
}

} // namespace tavorin::watchdog
