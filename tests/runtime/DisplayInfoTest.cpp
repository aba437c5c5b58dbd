#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/runtime/KDisplayInfo.h>

TEST(DisplayInfo, TellsDuplicatedFromExtendedDisplays)
{
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1920, 1080);
    EXPECT_EQ(KDisplayInfo::modeOf({left, left}), 2);
    EXPECT_EQ(KDisplayInfo::modeOf({left, right}), 4);
    EXPECT_EQ(KDisplayInfo::modeOf({left, left, right}), 4);
}

TEST(DisplayInfo, LooksAtTheScreensAgainOnRequest)
{
    KDisplayInfo info;
    EXPECT_EQ(info.getMode(), 0);

    const tavorin::test::TestApplication application;
    EXPECT_EQ(info.getMode(), 0);
    info.updateMode();
    EXPECT_EQ(info.getMode(), 8);
}

TEST(DisplayInfo, ScreensOfTheSameSizeOnSeparateDesktopsAreNoCopies)
{
    const tavorin::test::OwnDisplay display(2);
    const tavorin::test::TestApplication application;
    EXPECT_EQ(KDisplayInfo().getMode(), KDisplayInfo::ExtendedMode);
}
