#include <support/ChildProcess.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/diag/watchdog/KWatchDogGdiObserver.h>
#include <tavorin/diag/watchdog/KWatchDogMemObserver.h>
#include <tavorin/diag/watchdog/KWatchDogWorkerBase_p.h>
#include <tavorin/platform/ProcessMemory.h>
#include <tavorin/platform/XClientResources.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace tavorin::test;

namespace {

constexpr quint64 kMiB = quint64(1) << 20;
/// The ticks come ten times as often, so that a warning that needs three in a row comes within a second.
constexpr int kTimeDivisor = 10;

TAVORIN_TEST_ROLE(holdMemory)
{
    const quint64 size = arguments.value(0).toULongLong() * kMiB;
    const auto block = std::make_unique<char[]>(size);
    std::memset(block.get(), 1, size);
    say("ready");
    waitForEndOfInput();
    return block[size / 2] == 1 ? 0 : 1;
}

/// Holds that many pixmaps of the display server.
TAVORIN_TEST_ROLE(holdPixmaps)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    for (int count = arguments.value(0).toInt(); count > 0; --count)
        xcb_create_pixmap(connection, screen->root_depth, xcb_generate_id(connection), screen->root, 1, 1);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // all have arrived
    say("ready");
    waitForEndOfInput();
    xcb_disconnect(connection);
    return 0;
}

quint64 memoryUse(qint64 pid)
{
    const std::optional<tavorin::platform::ProcessMemory> memory = tavorin::platform::processMemory(pid);
    return memory ? std::max(memory->workingSet, memory->pageFileUsage) : 0;
}

TEST(WatchDogScenarioTest, ProcessesAboveLoweredMemoryLimitsFireOnlyTheirOwnObservers)
{
    ChildProcess small(ChildProcess::Role{"holdMemory"}, {"0"});
    ChildProcess large(ChildProcess::Role{"holdMemory"}, {"160"});
    ASSERT_EQ(small.nextLine(), "ready");
    ASSERT_EQ(large.nextLine(), "ready");
    // The limits lie above what a bare process of this program holds, whatever the build, and below the large one.
    const quint64 base = memoryUse(small.processId());
    ASSERT_GT(base, 0u);
    KCommonSettings settings;
    settings.setValue(QStringLiteral("memhold_l1"), base + 64 * kMiB);
    settings.setValue(QStringLiteral("memhold_l2"), base + 96 * kMiB);
    KWatchDogWorkerBase::setTimeDivisor(kTimeDivisor);

    TestApplication application;
    KWatchDogMemObserver smallObserver(small.processId());
    KWatchDogMemObserver largeObserver(large.processId());
    smallObserver.start();
    largeObserver.start();
    QSignalSpy smallHigh(&smallObserver, &KWatchDogMemObserver::memoryHigh);
    QSignalSpy largeHigh(&largeObserver, &KWatchDogMemObserver::memoryHigh);

    // The second warning shows that they go on while the use lasts.
    EXPECT_TRUE(waitFor([&] { return largeHigh.count() >= 2; }));
    EXPECT_EQ(largeHigh.at(0).at(0).value<DWORD>(), large.processId());
    EXPECT_EQ(smallHigh.count(), 0);
}

TEST(WatchDogScenarioTest, ProcessesAboveALoweredXResourceLimitFireOnlyTheirOwnObservers)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no display";
    ChildProcess few(ChildProcess::Role{"holdPixmaps"}, {"0"});
    ChildProcess many(ChildProcess::Role{"holdPixmaps"}, {"100"});
    ASSERT_EQ(few.nextLine(), "ready");
    ASSERT_EQ(many.nextLine(), "ready");
    const std::optional<quint32> base = tavorin::platform::xResourceCount(few.processId());
    ASSERT_TRUE(base.has_value());
    const quint32 limit = *base + 50;
    KCommonSettings().setValue(QStringLiteral("gdithreshold"), limit);
    KWatchDogWorkerBase::setTimeDivisor(kTimeDivisor);

    TestApplication application;
    KWatchDogGdiObserver fewObserver(few.processId());
    KWatchDogGdiObserver manyObserver(many.processId());
    fewObserver.start();
    manyObserver.start();
    QSignalSpy fewHigh(&fewObserver, &KWatchDogGdiObserver::gdiObjectCountHigh);
    QSignalSpy manyHigh(&manyObserver, &KWatchDogGdiObserver::gdiObjectCountHigh);

    EXPECT_TRUE(waitFor([&] { return manyHigh.count() >= 2; }));
    EXPECT_EQ(manyHigh.at(0).at(0).value<DWORD>(), many.processId());
    EXPECT_GE(manyHigh.at(0).at(1).value<DWORD>(), *base + 100);
    EXPECT_EQ(fewHigh.count(), 0);
}

} // namespace
