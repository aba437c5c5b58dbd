/*
 * Checks the dialog's layout and geometry rules as plain function calls, with no window built.
 * Larger sets of cases are tables run through one loop, so a new case is a new row. The geometry
 * tests go from text to a parsed rectangle, and from there to a rectangle fitted into a screen's
 * work area.
 */
#include <support/Test.h>

#include <tavorin/filedialog/frame/FrameRules_p.h>

using namespace tavorin::filedialog;

TEST(FrameRules, TakesDenseImagesAtEveryScaleButOne)
{
    EXPECT_EQ(scaledImageFolder(1.0), "x1/");
    // The scale is compared with a tolerance, so a rounding error in a computed 1.0 does not
    // switch to the dense images.
    EXPECT_EQ(scaledImageFolder(1.0 + 1e-9), "x1/");
    for (const double scale : {1.25, 1.5, 2.0, 0.75})
        EXPECT_EQ(scaledImageFolder(scale), "x2/") << scale;
}

TEST(FrameRules, KnowsSaveTitles)
{
    EXPECT_TRUE(isSaveTitle(QStringLiteral("保存")));
    EXPECT_TRUE(isSaveTitle(QStringLiteral("文档另存为")));
    EXPECT_FALSE(isSaveTitle(QStringLiteral("Save As")));
    EXPECT_FALSE(isSaveTitle(QStringLiteral("打开")));
}

TEST(FrameRules, ListsTheHostsControls)
{
    EXPECT_EQ(customControlsInfo({}), "");
    EXPECT_EQ(customControlsInfo({{"New", "banner"}, {"a=b", "c?d"}}), R"("New"="banner"?"a=b"="c?d")");
}

TEST(FrameRules, MakesRoomInTheBandForEveryRow)
{
    struct Case
    {
        BandContents contents;
        double scale;
        int band;
    };
    // The button height is in real pixels and is not scaled again. The plain rows fit two button
    // heights plus 47 scaled pixels: 50 + 47 = 97 at 1.0, and 50 + 70 = 120 at 1.5.
    const Case cases[] = {
        {{25}, 1.0, 97},
        {{25}, 1.5, 120},
        {{25, true}, 1.0, 130},
        {{25, false, true}, 1.0, 130},
        {{25, false, false, true}, 1.0, 106},
        {{25, false, false, false, true}, 1.0, 106},
        {{25, false, false, false, false, true}, 1.0, 131},
        {{25, false, false, true, false, true}, 1.0, 156},
        // The encrypt button's third row is not given up for the check box's smaller band.
        {{25, false, true, true}, 1.0, 130},
        {{50, false, false, true, false, true}, 2.0, 312},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bottomBandHeight(c.contents, c.scale), c.band) << c.contents.buttonHeight << " " << c.scale;
}

TEST(FrameRules, ReadsOnlyFourPartsAsAPlace)
{
    EXPECT_EQ(formatGeometry(QRect(-5, 10, 930, 630)), "-5:10:930:630");
    EXPECT_EQ(parseGeometry(QStringLiteral("-5:10:930:630")), QRect(-5, 10, 930, 630));
    // Four parts are enough to count as a place; a part that is no number reads as 0.
    EXPECT_EQ(parseGeometry(QStringLiteral("a:b::")), QRect(0, 0, 0, 0));
    for (const char *text : {"", "1:2:3", "1:2:3:4:5", "1,2,3,4"})
        EXPECT_EQ(parseGeometry(QLatin1String(text)), std::nullopt) << text;
}

TEST(FrameRules, PlacesTheDialogInsideTheWorkArea)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect work(0, 30, 1920, 1010);
    struct Case
    {
        const char *stored;
        double scale;
        QRect expected;
    };
    // Without a stored value the dialog is centred on the screen: (1920 - 930) / 2 = 495. A stored
    // size is raised to 930 x 630 times the scale and cut to the work area, then the place is
    // moved inside: 1500 becomes 1920 - 1000 = 920, and 900 becomes 30 + 1010 - 700 = 340.
    const Case cases[] = {
        {nullptr, 1.0, {495, 225, 930, 630}},
        {"10:40:100:100", 1.0, {10, 40, 930, 630}},
        {"100:200:1000:700", 1.0, {100, 200, 1000, 700}},
        {"100:200:3000:700", 1.0, {0, 200, 1920, 700}},
        {"100:200:1000:1500", 1.0, {100, 30, 1000, 1010}},
        {"nonsense", 1.0, {0, 30, 930, 630}},
        {"-50:-20:1000:700", 1.0, {0, 30, 1000, 700}},
        {"1500:900:1000:700", 1.0, {920, 340, 1000, 700}},
        {"10:40:100:100", 1.5, {10, 40, 1395, 945}},
    };
    for (const Case &c : cases) {
        // A null string stands for no stored value, which centres; unreadable text goes to the
        // work area's corner instead.
        const QString stored = c.stored ? QString::fromLatin1(c.stored) : QString();
        EXPECT_EQ(placementRect(stored, screen, work, c.scale), c.expected) << c.stored << " " << c.scale;
    }
    // A screen smaller than the minimum size: the dialog fills the work area, also when it opens for the first time.
    for (const QString &stored : {QStringLiteral("0:0:0:0"), QString()})
        EXPECT_EQ(placementRect(stored, QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740), 1.5), QRect(0, 0, 1024, 740))
            << stored.isNull();
}

TEST(FrameRules, GoesBackFromMaximisedToTheStoredRectangleInsideTheWorkArea)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect work(0, 0, 1280, 770);
    // Without a readable place the answer is the whole work area, unlike in a first placement.
    const std::pair<const char *, QRect> cases[] = {
        {"5:6:1000:700", {5, 6, 1000, 700}},
        {nullptr, work},
        {"5:6", work},
        // Off the screen, or smaller than the dialog can be: brought back as a first placement would be.
        {"-3000:2000:1000:700", {0, 70, 1000, 700}},
        {"100:50:10:10", {100, 50, 930, 630}},
    };
    for (const auto &[stored, expected] : cases) {
        const QString text = stored ? QString::fromLatin1(stored) : QString();
        EXPECT_EQ(restoredNormalRect(text, screen, work, 1.0), expected) << stored;
    }
}
