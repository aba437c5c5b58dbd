#include <support/Test.h>

#include <tavorin/runtime/KDisplayInfo.h>

#include <QGuiApplication>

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

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    EXPECT_EQ(info.getMode(), 0);
    info.updateMode();
    EXPECT_EQ(info.getMode(), 8);
}
