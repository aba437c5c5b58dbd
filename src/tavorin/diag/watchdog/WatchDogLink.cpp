#include "KWatchDogCore_p.h"
#include "WatchDogLink_p.h"

#include <tavorin/app/KCoreApplication.h>

namespace tavorin::watchdog {

KWatchDogCore *applicationCore()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->getWatchDogCore() : nullptr;
}

bool changeRegistration(bool &started, bool start, void (KWatchDogCore::*slot)(DWORD), DWORD id)
{
    KWatchDogCore *core = applicationCore();
    if (started == start || !core)
        return false;
    QMetaObject::invokeMethod(
        core, [core, slot, id] { (core->*slot)(id); }, Qt::QueuedConnection);
    started = start;
    return true;
}

} // namespace tavorin::watchdog
