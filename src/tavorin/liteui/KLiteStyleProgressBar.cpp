#include "KLiteStyle.h"

#include <tavorin/liteui/KDrawHelper.h>

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace {

constexpr int kThemeSetsNoHints = -1;
const QColor kDefaultContentColor = Qt::blue;

/// The length of the done part: 0 for a bar without a range or not started, never shorter than `thickness`. In 64
/// bits, since the width times the progress overflows an int on long ranges.
int doneLength(const QStyleOptionProgressBar &bar, int length, int thickness)
{
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    if (range <= 0)
        return 0;
    const qint64 done = qint64(length) * (qint64(bar.progress) - bar.minimum) / range;
    if (done <= 0)
        return 0;
    return int(qMax<qint64>(qMin<qint64>(done, length), thickness));
}

} // namespace

void KLiteStyle::drawControl_ProgressBar(const QStyleOptionProgressBar *option, QPainter *painter,
                                         const QWidget *widget) const
{
    QStyleOptionProgressBar part = *option;
    part.rect = subElementRect(SE_ProgressBarGroove, option, widget);
    proxy()->drawControl(CE_ProgressBarGroove, &part, painter, widget);

    // The contents take the bar's whole thickness.
    part.rect = subElementRect(SE_ProgressBarContents, option, widget);
    if (option->orientation == Qt::Horizontal) {
        part.rect.setTop(option->rect.top());
        part.rect.setHeight(option->rect.height());
    } else {
        part.rect.setLeft(option->rect.left());
        part.rect.setWidth(option->rect.width());
    }
    proxy()->drawControl(CE_ProgressBarContents, &part, painter, widget);

    if (option->textVisible) {
        part.rect = subElementRect(SE_ProgressBarLabel, option, widget);
        proxy()->drawControl(CE_ProgressBarLabel, &part, painter, widget);
    }
}

void KLiteStyle::drawControl_ProgressBarGroove(const QStyleOptionProgressBar *, QPainter *, const QWidget *) const { }

void KLiteStyle::drawControl_ProgressBarContents(const QStyleOptionProgressBar *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    KDrawHelper::drawBackGround2(painter, option->rect, widget, option, KDrawHelper::KDrawBackGroundExArgs());

    const int length = doneLength(*option, option->rect.width(), option->rect.height());
    if (length == 0)
        return;
    QRect done = option->rect;
    done.setWidth(length);

    const QString themeClass = KDrawHelper::getObjectThemeClassName(widget, QString());
    // The accent, as in every Qt style: the button colour is the bar's own background in most palettes, and would
    // hide the progress.
    const QColor fill = widget
        ? widget->palette().color(QPalette::Highlight)
        : KDrawHelper::getColorFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_Content), kDefaultContentColor);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);

    const int roundFlags = KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_RoundFlags), 0);
    // Scaled as the background's corners are, so that the done part keeps within them.
    const int radius =
        int(dpiScaled(KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0)));
    const int hints =
        KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_RenderHints), kThemeSetsNoHints);
    const QPainterPath path = KDrawHelper::getBoundPath(done, radius, roundFlags);
    if (hints == kThemeSetsNoHints) {
        painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter->drawPath(path);
        return;
    }
    const QPainter::RenderHints before = painter->renderHints();
    painter->setRenderHints(QPainter::RenderHints(hints));
    painter->drawPath(path);
    // What the theme switched on stays on.
    painter->setRenderHints(before);
}
