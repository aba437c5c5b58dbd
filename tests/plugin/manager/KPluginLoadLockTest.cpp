#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/NamedLock.h>
#include <tavorin/plugin/KPluginLoadLock_p.h>

#include <QSignalSpy>

namespace tavorin::test {
namespace {

using platform::NamedLock;

// Objects of one process exclude each other as those of two processes do, so one process shows all the rules.
TEST(KPluginLoadLock, OnlyAWaiterThatGoesOnWaitingGetsTheNameWhenItIsFree)
{
    const TestApplication application;
    KPluginLoadLock holder;
    KPluginLoadLock waiter;
    KPluginLoadLock once;
    KPluginLoadLock quitter;
    once.setTryOnce(true);
    const QSignalSpy waiterLocked(&waiter, &KPluginLoadLock::locked);
    const QSignalSpy onceLocked(&once, &KPluginLoadLock::locked);
    const QSignalSpy quitterLocked(&quitter, &KPluginLoadLock::locked);
    const QSignalSpy holderLocked(&holder, &KPluginLoadLock::locked);

    ASSERT_TRUE(holder.lock("plugin_1.lock"));
    EXPECT_TRUE(holder.lock("PLUGIN_1.lock"));
    EXPECT_FALSE(once.lock("plugin_1.lock"));
    EXPECT_FALSE(quitter.lock("plugin_1.lock"));
    quitter.unlock();
    EXPECT_FALSE(waiter.lock("plugin_1.lock"));
    holder.unlock();

    ASSERT_TRUE(waitFor([&] { return waiterLocked.size() == 1; }));
    EXPECT_TRUE(waiter.isLocked());
    EXPECT_FALSE(once.isLocked() || quitter.isLocked());
    EXPECT_TRUE(onceLocked.isEmpty() && quitterLocked.isEmpty() && holderLocked.isEmpty());
}

TEST(KPluginLoadLock, AskingForAnotherNameGivesUpTheFirstEvenWhenTheOtherIsTaken)
{
    const TestApplication application;
    KPluginLoadLock first;
    KPluginLoadLock second;
    const QSignalSpy firstLocked(&first, &KPluginLoadLock::locked);
    ASSERT_TRUE(first.lock("a.lock"));
    ASSERT_TRUE(second.lock("b.lock"));

    EXPECT_FALSE(first.lock("b.lock"));
    EXPECT_FALSE(first.isLocked());
    EXPECT_FALSE(NamedLock::isHeld(u"a.lock"));

    second.unlock();
    ASSERT_TRUE(waitFor([&] { return firstLocked.size() == 1; }));
    EXPECT_TRUE(NamedLock::isHeld(u"b.lock"));
    first.unlock();
    EXPECT_FALSE(NamedLock::isHeld(u"b.lock"));
}

} // namespace
} // namespace tavorin::test
