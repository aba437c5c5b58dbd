#include "PriorityScope.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavorin::platform {
namespace {

// The kernel's I/O priority interface, which the C library does not wrap. It is spelt out here because the kernel's
// own header is C only: later Debian 12 versions of it name a parameter "class".
constexpr int kWhoProcess = 1;
constexpr int kClassShift = 13;
constexpr long kClassNone = 0;
constexpr long kClassBestEffort = 2;
constexpr long kClassIdle = 3;

constexpr int kThisThread = 0;
constexpr long kLowestLevel = 7;
constexpr long kBelowNormalDisk = (kClassBestEffort << kClassShift) | kLowestLevel;
constexpr long kIdleDisk = kClassIdle << kClassShift;
constexpr long kDefaultDisk = 0;

bool setPolicy(int policy)
{
    const sched_param parameters = {};
    return ::sched_setscheduler(kThisThread, policy, &parameters) == 0;
}

long diskPriority()
{
    // Some kernels answer a level with "no class", and then refuse to take that pair back.
    const long priority = ::syscall(SYS_ioprio_get, kWhoProcess, kThisThread);
    return (priority >> kClassShift) > kClassNone ? priority : kDefaultDisk;
}

void setDiskPriority(long priority)
{
    ::syscall(SYS_ioprio_set, kWhoProcess, kThisThread, priority);
}

} // namespace

PriorityScope::PriorityScope(Level level)
    : m_changedPolicy(::sched_getscheduler(kThisThread) == SCHED_OTHER && setPolicy(SCHED_BATCH))
    , m_diskPriority(diskPriority())
{
    setDiskPriority(level == Level::Idle ? kIdleDisk : kBelowNormalDisk);
}

PriorityScope::~PriorityScope()
{
    setDiskPriority(m_diskPriority);
    if (m_changedPolicy)
        setPolicy(SCHED_OTHER);
}

} // namespace tavorin::platform
