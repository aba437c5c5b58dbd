#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/Compositor.h>

using namespace tavorin::test;

TEST(Compositor, IsSeenWhileOneRuns)
{
    const OwnDisplay display;
    const TestApplication application;
    ASSERT_FALSE(tavorin::platform::hasCompositor());

    ChildProcess compositor("xcompmgr");
    EXPECT_TRUE(waitFor([] { return tavorin::platform::hasCompositor(); }));

    compositor.killNow();
    EXPECT_TRUE(waitFor([] { return !tavorin::platform::hasCompositor(); }));
}
