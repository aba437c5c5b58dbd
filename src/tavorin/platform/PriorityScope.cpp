#include "PriorityScope.h"

#include <linux/ioprio.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavorin::platform {
namespace {

constexpr int kThisThread = 0;
constexpr long kLowestLevel = 7;
constexpr long kBelowNormalDisk = (IOPRIO_CLASS_BE << IOPRIO_CLASS_SHIFT) | kLowestLevel;
constexpr long kIdleDisk = IOPRIO_CLASS_IDLE << IOPRIO_CLASS_SHIFT;
constexpr long kDefaultDisk = 0;

bool setPolicy(int policy)
{
    const sched_param parameters = {};
    return ::sched_setscheduler(kThisThread, policy, &parameters) == 0;
}

long diskPriority()
{
    // Some kernels answer a level with "no class", and then refuse to take that pair back.
    const long priority = ::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, kThisThread);
    return (priority >> IOPRIO_CLASS_SHIFT) > IOPRIO_CLASS_NONE ? priority : kDefaultDisk;
}

void setDiskPriority(long priority)
{
    ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, kThisThread, priority);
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
