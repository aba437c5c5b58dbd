/*
 * Draws a themed background, from a pixmap cache where it can. A request is first checked for
 * having a background at all, then looked up by a key of skin, class, size, state and rounding. On
 * a miss, drawFromCache() hands back the key if the result is worth keeping, and the background is
 * rendered into a pixmap, stored and drawn; without a key it is painted straight onto the target.
 * The variant for message buttons goes past the cache.
 */
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/painting/BackgroundPainter_p.h>
#include <tavorin/liteui/painting/KDrawHelperCache_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/CurrentSkin_p.h>

#include <QPainter>
#include <QStyleOption>

#include <optional>

using namespace tavorin;

namespace KDrawHelper {
namespace {

bool hasBackground(const ThemeItems &items)
{
    // Only a hint of exactly 1 turns the background off; a missing hint counts as 0 and lets it be
    // drawn.
    return hasThemeClass(items.themeClass()) && items.hint(Prop_DisableDrawBackground, 0) != 1;
}

bool isBackgroundCacheable(const QRect &rect, const QString &themeClass, const KDrawBackGroundExArgs &args)
{
    // These shape the picture in ways that the key cannot tell apart.
    if (args.hoverProgress != kNoHoverAnimation || args.boundPathFunc || args.overrideRound || args.mainWindow)
        return false;
    constexpr QSize kMinimum = KDrawHelperCache::minCacheSize();
    // Both sides must exceed the minimum, so a rect that just equals it in width or height is
    // painted directly. Classes without an image of their own are not cached either.
    return rect.width() > kMinimum.width() && rect.height() > kMinimum.height() && hasThemeImage(themeClass);
}

/// Draws the background if the cache has it. Otherwise `keyToAdd` is set when it is worth keeping.
bool drawFromCache(QPainter *painter, const QRect &rect, const ThemeItems &items, const KDrawBackGroundExArgs &args,
                   std::optional<KDrawHelperCacheKey> &keyToAdd)
{
    TAVORIN_PERF_SCOPE("DrawBackgroundMatchingCondition");
    if (!isBackgroundCacheable(rect, items.themeClass(), args))
        return false;

    // The position is left out of the key, so controls of equal size, state and look share one
    // pixmap wherever they stand.
    const KDrawHelperCacheKey key{
        .skin = currentSkin(),
        .themeClass = items.themeClass(),
        .size = rect.size(),
        // No option paints a control at rest, whereas an empty state paints a disabled one.
        .state = items.option() ? items.option()->state : QStyle::State(QStyle::State_Enabled),
        .roundFlags = args.roundFlags,
        .borderRadius = args.borderRadius,
    };
    KDrawHelperCache *cache = KDrawHelperCache::instance();
    const QPixmap cached = cache->findCache(key);
    if (cached.isNull()) {
        TAVORIN_PERF_SCOPE("DrawBackgroundNoneUseCache");
        // For a busy class the key stays unset, and the caller paints directly without rendering a
        // pixmap first.
        if (!cache->isBusyClass(key.themeClass))
            keyToAdd = key;
    } else {
        TAVORIN_PERF_SCOPE("DrawBackgroundUseCache");
        painter->drawPixmap(rect, cached);
    }
    return !cached.isNull();
}

QPixmap render(const QSize &size, const ThemeItems &items, const KDrawBackGroundExArgs &args)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, which would show through wherever the background leaves
    // pixels free, such as outside round corners.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Painted at the origin and not at the place of the control, as the key holds only a size.
    BackgroundPainter(&painter, pixmap.rect(), items, args).paint();
    painter.end();
    return pixmap;
}

} // namespace

void drawBackGround(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                    const KDrawBackGroundExArgs &args)
{
    TAVORIN_PERF_SCOPE("KDrawHelper::drawBackGround");
    const ThemeItems items(themeClass, option);
    std::optional<KDrawHelperCacheKey> keyToAdd;
    // True from drawFromCache() means that the background is already on the painter.
    if (!hasBackground(items) || drawFromCache(painter, rect, items, args, keyToAdd))
        return;

    if (keyToAdd) {
        const QPixmap pixmap = render(rect.size(), items, args);
        TAVORIN_PERF_SCOPE("DrawBackgroundAddCache");
        KDrawHelperCache::instance()->addCache(*keyToAdd, pixmap);
        painter->drawPixmap(rect, pixmap);
    } else {
        BackgroundPainter(painter, rect, items, args).paint();
    }
}

void drawBackGround2(QPainter *painter, const QRect &rect, const QObject *object, const QStyleOption *option,
                     const KDrawBackGroundExArgs &args)
{
    drawBackGround(painter, rect, getObjectThemeClassName(object), option, args);
}

void drawBackGroundForHelioMsgDlgBtn(QPainter *painter, const QRect &rect, const QString &themeClass,
                                     const QStyleOption *option, const KDrawBackGroundExArgs &args)
{
    TAVORIN_PERF_SCOPE("KDrawHelper::drawBackGroundForHelioMsgDlgBtn");
    const ThemeItems items(themeClass, option);
    if (hasBackground(items))
        BackgroundPainter(painter, rect, items, args).paintMessageButton();
}

} // namespace KDrawHelper
