#include <support/Test.h>

#include <tavorin/platform/PriorityScope.h>

#include <sched.h>
#include <unistd.h>

using namespace tavorin::test;
using tavorin::platform::PriorityScope;

namespace {

QByteArray diskPriority()
{
    return run("ionice", {"-p", QString::number(::gettid())}).output.trimmed();
}

} // namespace

TEST(PriorityScope, AnOrdinaryUserGetsTheOldPriorityBack)
{
    // Root could undo anything, and so would hide the fault.
    constexpr uid_t kNobody = 65534;
    const bool isRoot = ::geteuid() == 0;
    ASSERT_TRUE(!isRoot || ::setresuid(kNobody, kNobody, 0) == 0);

    const int policy = ::sched_getscheduler(0);
    const QByteArray disk = diskPriority();
    {
        const PriorityScope outer;
        EXPECT_NE(::sched_getscheduler(0), SCHED_OTHER);
        {
            const PriorityScope inner(PriorityScope::Level::Idle);
            EXPECT_EQ(diskPriority(), "idle");
        }
        EXPECT_EQ(diskPriority(), "best-effort: prio 7");
    }
    EXPECT_EQ(::sched_getscheduler(0), policy);
    EXPECT_EQ(diskPriority(), disk);
    ASSERT_TRUE(!isRoot || ::setresuid(0, 0, 0) == 0);
}
