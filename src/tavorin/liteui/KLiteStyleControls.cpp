/*
 * Paints the lite button and the separator from their style options, with colours and hints from
 * the widget's theme class. The button is built from the outside in: the background fills the
 * whole rectangle, then icon and arrow are cut off the ends of a shrinking content rectangle, and
 * the text gets what is left. The separator is a thin strip centred within its margins.
 */
#include "KLiteStyle.h"

#include <tavorin/liteui/Geometry.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/widgets/KLiteButton.h>
#include <tavorin/liteui/widgets/KLiteSperatorWidget.h>

#include <QPainter>

namespace {

constexpr QRgb kSeparatorGrey = 0xffdddddd;
constexpr double kSeparatorThickness = 1.0;

} // namespace

void KLiteStyle::drawControl_KLiteButton(const KStyleOptionLiteButton *option, QPainter *painter,
                                         const QWidget *widget) const
{
    const QString themeClass = KDrawHelper::getObjectThemeClassName(widget);
    const int radius =
        int(dpiScaled(KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0)));
    KDrawHelper::KDrawBackGroundExArgs args;
    // Tested after scaling and truncation, so a hint that comes to less than one pixel leaves the
    // default corners.
    if (radius > 0) {
        args.roundFlags = KDrawHelper::RoundAll;
        args.borderRadius = radius;
    }
    KDrawHelper::drawBackGround(painter, option->rect, themeClass, option, args);

    if (option->text.isEmpty()) {
        // An icon alone sits in the middle of the whole button, margins or not.
        KDrawHelper::drawIcon(painter, kuiopt::calcCenterRect(option->rect, option->iconSize), option->icon, option);
        return;
    }

    // Each cut shortens `content`, so the order fixes the layout: of 100 pixels, with a 16-pixel
    // icon, a 10-pixel arrow and a spacing of 4 after each, the text gets 100 - 16 - 4 - 10 - 4 =
    // 66.
    QRect content = option->rect - option->margins;
    if (!option->icon.isNull()) {
        KDrawHelper::drawIcon(painter, kuiopt::cutRectLeft(content, option->iconSize), option->icon, option);
        kuiopt::cutRectLeft(content, pixelMetric(PM_KLiteSpacing, option, widget));
    } else if (option->emptyIconPlaceHolder) {
        kuiopt::cutRectLeft(content, option->iconSize.width());
    }
    if (!option->arrowIcon.isNull()) {
        KDrawHelper::drawIcon(painter, kuiopt::cutRectRight(content, option->arrowIconSize), option->arrowIcon, option);
        kuiopt::cutRectRight(content, pixelMetric(PM_KLiteSpacing));
    }
    KDrawHelper::drawText(painter, content, option->text, int(option->alignment),
                          widget ? widget->font() : painter->font(), themeClass, option, Qt::ElideNone,
                          QLatin1String(KDrawHelper::Prop_Text));
}

void KLiteStyle::drawControl_KLiteSperatorWidget(const KLiteStyleOptionSepraratorWidget *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    painter->save();
    const QGradient gradient = KDrawHelper::getGradientFromTheme(KDrawHelper::getObjectThemeClassName(widget),
                                                                 QLatin1String(KDrawHelper::Prop_Background));
    const QBrush brush = gradient.type() == QGradient::NoGradient ? QBrush(QColor(kSeparatorGrey)) : QBrush(gradient);

    const QRect content = option->rect - option->margins;
    // Whole pixels only: 1 at a scale of 1.5, 2 at 2.0.
    const int thickness = int(dpiScaled(kSeparatorThickness));
    const QRect strip = option->orientation == Qt::Vertical ? kuiopt::calcHCenterRect(content, thickness)
                                                            : kuiopt::calcVCenterRect(content, thickness);
    // A pen would outline the strip and make it thicker than `thickness`.
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawRect(strip);
    painter->restore();
}
