/*
 * Starts and kills a real compositor on a display of the test's own. Both the direct query and the
 * signal of the watch must follow each change.
 */
#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/CompositorWatch.h>

#include <QSignalSpy>

using namespace tavorin::test;

TEST(Compositor, IsSeenWhileOneRunsAndItsStartAndEndAreTold)
{
    const OwnDisplay display;
    const TestApplication application;
    // The watch reports changes, so the display has to begin without a compositor for the first
    // one to be true.
    ASSERT_FALSE(tavorin::platform::hasCompositor());
    QSignalSpy changes(tavorin::platform::CompositorWatch::instance(), &tavorin::platform::CompositorWatch::changed);

    auto compositor = std::make_unique<ChildProcess>("xcompmgr");
    EXPECT_TRUE(waitFor([] { return tavorin::platform::hasCompositor(); }));
    ASSERT_TRUE(waitFor([&] { return !changes.isEmpty(); }));
    // Taking the entry empties the list again, so the next wait can only end on a new signal.
    EXPECT_EQ(changes.takeFirst(), QVariantList{true});

    compositor->killNow();
    EXPECT_TRUE(waitFor([] { return !tavorin::platform::hasCompositor(); }));
    ASSERT_TRUE(waitFor([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(changes.takeFirst(), QVariantList{false});

    // A second one is told as well.
    compositor = std::make_unique<ChildProcess>("xcompmgr");
    ASSERT_TRUE(waitFor([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(changes.takeFirst(), QVariantList{true});
}
