/*
 * Tells cached pictures from fresh ones by colour. SetUp paints a red background, which the cache
 * keeps, and then redefines the class as blue without telling the cache; from then on "r" means a
 * picture from the cache and "b" a new painting. The cases vary the key, the size or the
 * notifications and look at that one letter, while those on eviction call the cache directly with
 * one-pixel pixmaps.
 */
#include "Painting.h"

#include <tavorin/liteui/painting/KDrawHelperCache_p.h>

#include <QWidget>

using namespace KDrawHelper;
using namespace tavorin::test;

namespace {

constexpr QSize kLarge(700, 500);

class BackgroundCache : public PaintingTest
{
protected:
    /// Leaves a red picture in the cache, and turns the theme blue behind its back.
    void SetUp() override
    {
        define(skin, "Window", color("background", "red") + image("bgImage", "g"));
        ASSERT_EQ(shown(), "r");
        define(skin, "Window", color("background", "blue"));
    }

    // The one-pixel picture shows the point (10, 10) of the background, which keeps the single
    // green pixel of the image in its corner out of sight.
    static QString shown(const KDrawBackGroundExArgs &args = {}, QSize size = kLarge,
                         const QStyleOption *option = nullptr)
    {
        return sketchOf(paint({1, 1}, [&](QPainter *painter) {
            drawBackGround(painter, QRect(QPoint(-10, -10), size), "Window", option, args);
        }));
    }

    KDrawHelperCacheKey key(int themeClass, int width) const
    {
        return {&skin, QString::number(themeClass), QSize(width, 1), {}, 0, 0};
    }

    bool holds(int themeClass, int width) const { return !cache->findCache(key(themeClass, width)).isNull(); }

    // A single instance serves every case, so a case that counts entries empties it first.
    KDrawHelperCache *cache = KDrawHelperCache::instance();
};

} // namespace

TEST_F(BackgroundCache, ServesOnlyTheVeryPictureThatItHolds)
{
    EXPECT_EQ(shown(), "r");
    EXPECT_EQ(shown({}, {701, 500}), "b");
    const QStyleOption disabled = optionIn(QStyle::State_None);
    EXPECT_EQ(shown({}, kLarge, &disabled), "b");

    QWidget widget;
    // Each entry differs from the default arguments in one field, and that alone must miss the red
    // picture.
    KDrawBackGroundExArgs others[6];
    others[0].roundFlags = RoundAll;
    others[1].borderRadius = 1;
    others[2].hoverProgress = 0.0;
    others[3].boundPathFunc = getBoundPath;
    others[4].overrideRound = true;
    others[5].mainWindow = &widget;
    for (const KDrawBackGroundExArgs &args : others)
        EXPECT_EQ(shown(args), "b") << &args - others;

    KLiteSkin other;
    define(other, "Window", color("background", "white") + image("bgImage", "g"));
    // Declared after `other`, so the scope ends before the skin it points to is destroyed.
    const UpdateDrawHlpSkinScope scope(&other);
    EXPECT_EQ(shown(), "w");
}

TEST_F(BackgroundCache, KeepsNothingSmall)
{
    // 600 x 800 has more pixels than kLarge (480,000 against 350,000) and still is not kept, so
    // the width counts on its own and not just the area.
    for (const QSize size : {QSize(600, 800), QSize(800, 400)}) {
        cache->onSkinChanged();
        define(skin, "Window", color("background", "red"));
        EXPECT_EQ(shown({}, size), "r");
        define(skin, "Window", color("background", "blue"));
        EXPECT_EQ(shown({}, size), "b");
    }
}

TEST_F(BackgroundCache, ForgetsAClassThatTheUserEdits)
{
    cache->onUserThemeDataChanged("color", "Other", "background", {});
    EXPECT_EQ(shown(), "r");
    cache->onUserThemeDataChanged("color", "Window", "background", {});
    EXPECT_EQ(shown(), "b");
}

TEST_F(BackgroundCache, ForgetsAClassWhoseEditsAreRemoved)
{
    removeUserThemeClass("Window");
    EXPECT_EQ(shown(), "b");

    cache->addCache(key(0, 0), QPixmap(1, 1));
    skin.removeUserCfg();
    EXPECT_FALSE(holds(0, 0));
}

TEST_F(BackgroundCache, IsEmptiedByASwitchAndByTheEndOfASkin)
{
    Q_EMIT skin.inner_skinChanged();
    EXPECT_EQ(shown(), "b");

    auto other = std::make_unique<KLiteSkin>();
    KDrawHelperCacheKey itsKey = key(0, 0);
    // The key holds a bare address, which a later skin might be given again; pictures of a
    // destroyed skin must therefore not be found under it.
    itsKey.skin = other.get();
    cache->addCache(itsKey, QPixmap(1, 1));
    other.reset();
    EXPECT_TRUE(cache->findCache(itsKey).isNull());
}

TEST_F(BackgroundCache, EvictsTheOldestOfAClassAndThenOfTheOldestClass)
{
    // The limit on size is not applied by addCache itself: these tiny pixmaps are kept.
    const QPixmap pixmap(1, 1);
    cache->onSkinChanged();
    for (int width = 0; width < 8; ++width)
        cache->addCache(key(0, width), pixmap);
    // Of the widths 0 to 7 the first two have gone, which leaves six pictures for the class.
    EXPECT_TRUE(!holds(0, 1) && holds(0, 2));

    for (int themeClass = 1; themeClass <= 50; ++themeClass)
        cache->addCache(key(themeClass, 0), pixmap);
    // Of the 51 classes the oldest, 0 to 19, have made room, and 20 to 50 remain. Class 0 goes
    // with its newest picture too.
    EXPECT_FALSE(holds(0, 7) || holds(19, 0));
    EXPECT_TRUE(holds(20, 0) && holds(50, 0));
}

TEST_F(BackgroundCache, AClassIsBusyRightAfterAMiss)
{
    EXPECT_FALSE(cache->isBusyClass("Resized"));
    // Nothing here paints "Resized"; asking about it repeatedly is enough to turn the answer to
    // true.
    EXPECT_TRUE(waitFor([&] { return cache->isBusyClass("Resized"); }));
}
