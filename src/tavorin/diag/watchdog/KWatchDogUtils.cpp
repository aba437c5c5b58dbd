#include "KWatchDogUtils.h"

#include <tavorin/platform/ProcessMemory.h>
#include <tavorin/platform/WindowPing.h>

namespace KWatchDogUtils {

DWORD getMainThreadIdFromPid(DWORD pid)
{
    return static_cast<DWORD>(tavorin::platform::mainThreadOfProcess(pid));
}

bool isThreadWindowHung(DWORD tid)
{
    // A process's main thread has the process's id; only it is taken to own the windows.
    if (tid == 0 || tavorin::platform::processOfThread(tid) != tid)
        return false;
    return tavorin::platform::isProcessWindowHung(tid);
}

} // namespace KWatchDogUtils
