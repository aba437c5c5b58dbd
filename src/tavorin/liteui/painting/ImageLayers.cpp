#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/painting/ThemeItems_p.h>

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

using tavorin::ThemeItems;

namespace KDrawHelper {
namespace {

constexpr int kNumberedLayers = 9;

/// The values of a layer's hint "img_repeatmode_...".
enum RepeatMode : int { Once, RepeatX, RepeatY, RepeatBoth, Cover, Stretch, Contain, BehindMainWindow };

/// The bits of a layer's hint "img_position_...", for x. Those for y are the next three.
enum Position { AtStart = 0x1, AtCentre = 0x2, AtEnd = 0x4 };
constexpr int kVerticalShift = 3;
constexpr int kTopLeft = AtStart | AtStart << kVerticalShift;

/// One axis of a rectangle, with both ends included.
struct Span
{
    int first;
    int last;
};

int anchorOn(Span span, int length, int position)
{
    if (position & AtStart)
        return span.first;
    if (position & AtCentre)
        return (span.first + span.last) / 2 - length / 2;
    if (position & AtEnd)
        return span.last - length + 1;
    return 0;
}

/// What whole tiles cover when one lies at `anchor`. They begin at the painter's origin, not at the rectangle, and none
/// begins on the rectangle's last pixel.
Span tiledSpan(int anchor, int length, int last)
{
    const int first = anchor % length - length;
    const int tiles = std::max((last - first + length - 1) / length, 0);
    return {first, first + tiles * length - 1};
}

int layerHint(const ThemeItems &items, const char *prefix, const QString &layer, int def)
{
    return getHintFromTheme(items.themeClass(), QLatin1String(prefix) + layer, def);
}

QImage imageFor(const QString &themeClass, const QString &name, RepeatMode mode, const QSize &size)
{
    switch (mode) {
    case Cover:
        return getScaledImageFromTheme(themeClass, name, size, Qt::KeepAspectRatioByExpanding);
    case Stretch:
        return getScaledImageFromTheme(themeClass, name, size, Qt::IgnoreAspectRatio);
    case Contain:
        return getScaledImageFromTheme(themeClass, name, size, Qt::KeepAspectRatio);
    default:
        return getImageFromTheme(themeClass, name);
    }
}

void drawAnchored(QPainter *painter, const QRect &rect, const QImage &image, RepeatMode mode, int position)
{
    const QPoint anchor(anchorOn({rect.left(), rect.right()}, image.width(), position),
                        anchorOn({rect.top(), rect.bottom()}, image.height(), position >> kVerticalShift));
    const bool repeatsX = mode == RepeatX || mode == RepeatBoth;
    const bool repeatsY = mode == RepeatY || mode == RepeatBoth;
    if (!repeatsX && !repeatsY) {
        painter->drawImage(anchor, image);
        return;
    }

    QRect area(anchor, image.size());
    if (repeatsX) {
        const Span span = tiledSpan(anchor.x(), image.width(), rect.right());
        area.setCoords(span.first, area.top(), span.last, area.bottom());
    }
    if (repeatsY) {
        const Span span = tiledSpan(anchor.y(), image.height(), rect.bottom());
        area.setCoords(area.left(), span.first, area.right(), span.last);
    }
    painter->drawTiledPixmap(area, QPixmap::fromImage(image));
}

/// The factor by which an image that was made for the class's window size covers `window`. 1 if either is unknown.
double mainWindowScale(const ThemeItems &items, const QRect &window)
{
    const QSizeF base(items.hint(Prop_MainWindowImgWidth, 0), items.hint(Prop_MainWindowImgHeight, 0));
    if (window.isEmpty() || base.isEmpty())
        return 1.0;
    return std::max(window.width() / base.width(), window.height() / base.height());
}

void drawBehindMainWindow(QPainter *painter, const QImage &image, const ThemeItems &items,
                          const KDrawBackGroundExArgs &args)
{
    const double scale = mainWindowScale(items, args.mainWindowRect);
    const QPoint place = args.mainWindow->mapToGlobal(QPoint()) - args.mainWindowRect.topLeft();
    const auto start = [&](const char *offsetHint, int widgetOffset) {
        return std::trunc(std::trunc(KLiteStyle::dpiScaled(items.hint(offsetHint, 0))) / scale - widgetOffset);
    };
    const QRectF target(start(Prop_ImgClipOffsetX, place.x()), start(Prop_ImgClipOffsetY, place.y()),
                        std::trunc(image.width() * scale), std::trunc(image.height() * scale));

    // The painter scales only the widget's share of the image, where QImage::scaled() would do the whole window's.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, image);
    painter->restore();
}

/// False when the layer has no image or an unknown mode.
bool drawImageLayer(QPainter *painter, const QRect &rect, const ThemeItems &items, const QString &layer,
                    const KDrawBackGroundExArgs &args)
{
    const auto mode = RepeatMode(layerHint(items, Prop_ImgRepeatMode_, layer, Once));
    if (mode < Once || mode > BehindMainWindow)
        return false;

    const QString variant = attachPropState(layer, items.option());
    QImage image = imageFor(items.themeClass(), variant, mode, rect.size());
    if (image.isNull() && variant != layer)
        image = imageFor(items.themeClass(), layer, mode, rect.size());
    if (image.isNull())
        return false;

    if (mode == Stretch)
        painter->drawImage(rect.topLeft(), image);
    else if (mode != BehindMainWindow)
        drawAnchored(painter, rect, image, mode, layerHint(items, Prop_ImgPosition_, layer, kTopLeft));
    else if (args.mainWindow)
        drawBehindMainWindow(painter, image, items, args);
    return true;
}

} // namespace

void drawMultiStateImage(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                         const KDrawBackGroundExArgs &args)
{
    const ThemeItems items(themeClass, option);
    const QString first = QLatin1String(Prop_BgImage);
    if (!drawImageLayer(painter, rect, items, first, args))
        return;
    for (int number = 1; number <= kNumberedLayers; ++number)
        drawImageLayer(painter, rect, items, first + u'_' + QString::number(number), args);
}

} // namespace KDrawHelper
