/*
 * Checks locks that are known by name, between processes and within one. A child process takes the
 * lock and reports it, and the test then probes it from outside.
 */
#include <support/Test.h>

#include <tavorin/platform/NamedLock.h>

using namespace std::chrono_literals;
using namespace tavorin::test;
using tavorin::platform::NamedLock;

// Runs in the child. It speaks only after trying the lock, so the parent's probes cannot come too
// early.
TAVORIN_TEST_ROLE(holdLock)
{
    const auto lock = NamedLock::tryAcquire(arguments.first());
    say(lock ? QStringLiteral("held") : QStringLiteral("refused"));
    waitForEndOfInput();
    return 0;
}

TEST(NamedLock, ExcludesOtherProcessesUntilTheHolderIsKilled)
{
    // Separators, dots and 500 wide characters would not work as a plain file name.
    for (const QString &name : QStringList{"plain", "../a/b c", "Global\\setup", QString(500, u'\u4e2d')}) {
        SCOPED_TRACE(name);
        ChildProcess holder(ChildProcess::Role{"holdLock"}, {name});
        ASSERT_EQ(holder.nextLine(), "held");
        EXPECT_TRUE(NamedLock::isHeld(name));
        EXPECT_FALSE(NamedLock::acquire(name, 10ms));
        EXPECT_TRUE(NamedLock::tryAcquire(QString(name + u'2')));

        // The child gets no chance to release the lock itself.
        holder.killNow();
        EXPECT_FALSE(NamedLock::isHeld(name));
        EXPECT_TRUE(NamedLock::tryAcquire(name));
    }
}

TEST(NamedLock, ReadersShareAndExcludeAWriterWithinOneProcess)
{
    auto first = NamedLock::tryAcquireShared(u"cache");
    auto second = NamedLock::tryAcquireShared(u"cache");
    EXPECT_TRUE(first && second);
    EXPECT_FALSE(NamedLock::tryAcquire(u"cache"));

    // Both readers have to go before a writer gets in.
    first.reset();
    second.reset();
    const auto writer = NamedLock::tryAcquire(u"cache");
    EXPECT_TRUE(writer);
    EXPECT_FALSE(NamedLock::tryAcquireShared(u"cache"));
}
