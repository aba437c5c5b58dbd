/*
 * Implements a button that lays out and paints its own background, text and icon. The paint
 * handler fills a style option, asks getRect() for the three rectangles, and then draws the parts
 * from back to front. The layout starts from sizeHint(), so the order and spacing of the parts
 * must agree between the two. Every theme lookup goes through themeClassName(), which a subclass
 * can override.
 */
#include "KLiteIconButton.h"

#include <tavorin/liteui/Geometry.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>
#include <QStyleOptionButton>

KLiteIconButton::KLiteIconButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setContentsMargins(KLiteStyle::dpiScaledMargins(0, 0, 0, 0));
}

void KLiteIconButton::setSpacing(int spacing)
{
    m_spacing = spacing;
}

void KLiteIconButton::setIconPosition(IconPosition position)
{
    m_iconPosition = position;
}

KLiteIconButton::IconPosition KLiteIconButton::iconPosition() const
{
    return m_iconPosition;
}

void KLiteIconButton::setRoundFlag(int flags)
{
    m_roundFlag = flags;
}

int KLiteIconButton::roundFlag() const
{
    return m_roundFlag;
}

void KLiteIconButton::setClickingStyle(bool clickingStyle)
{
    m_clickingStyle = clickingStyle;
}

bool KLiteIconButton::hasClickingStyle() const
{
    return m_clickingStyle;
}

QSize KLiteIconButton::sizeHint() const
{
    const QMargins margins = contentsMargins();
    if (text().isEmpty())
        return iconSize().grownBy(margins);

    // Measured with the font that drawText() uses, and with mnemonics resolved, so the ampersand
    // in "&Open" takes no room.
    const QSize textSize = QFontMetrics(themedFont()).size(Qt::TextShowMnemonic, text());
    const QSize icon = iconSize();
    // With an icon of 16 x 16, a text of 40 x 14 and a spacing of 4, side by side gives 60 x 16
    // and the icon on top gives 40 x 34, before the margins. The icon size and the spacing count
    // even if no icon is set.
    if (m_iconPosition == IconLeft || m_iconPosition == IconRight)
        return QSize(icon.width() + textSize.width() + m_spacing, std::max(textSize.height(), icon.height()))
            .grownBy(margins);
    return QSize(std::max(textSize.width(), icon.width()), icon.height() + textSize.height() + m_spacing)
        .grownBy(margins);
}

void KLiteIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect iconRect;
    QRect textRect;
    QRect backgroundRect;
    getRect(iconRect, textRect, backgroundRect);

    const QString themeClass = themeClassName();
    const int radius = int(KLiteStyle::dpiScaled(
        KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0)));
    // Only round corners need smoothing. It is switched off again after the background, so the
    // text and the icon are drawn without this hint.
    if (radius != 0)
        painter.setRenderHint(QPainter::Antialiasing);
    KDrawHelper::KDrawBackGroundExArgs args;
    args.roundFlags = m_roundFlag;
    args.borderRadius = radius;
    KDrawHelper::drawBackGround(&painter, backgroundRect, themeClass, &option, args);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (!text().isEmpty())
        drawText(&painter, &option, textRect);
    if (!icon().isNull())
        drawIcon(&painter, &option, iconRect);
}

void KLiteIconButton::drawText(QPainter *painter, const QStyleOptionButton *option, const QRect &rect)
{
    // Beside an icon the text is pushed to the side away from it. Without an icon it is centred,
    // but within the text rectangle, which still leaves out the icon's room.
    Qt::Alignment flags = Qt::AlignHCenter;
    if (!icon().isNull() && m_iconPosition == IconLeft)
        flags = Qt::AlignRight;
    else if (!icon().isNull() && m_iconPosition == IconRight)
        flags = Qt::AlignLeft;
    KDrawHelper::drawText(painter, rect, text(), int(flags | Qt::AlignVCenter), themedFont(), themeClassName(), option,
                          Qt::ElideNone, QLatin1String(KDrawHelper::Prop_Text));
}

void KLiteIconButton::drawIcon(QPainter *painter, const QStyleOptionButton *option, const QRect &rect)
{
    KDrawHelper::drawIcon(painter, kuiopt::calcCenterRect(rect, iconSize()), icon(), option);
}

void KLiteIconButton::initStyleOption(QStyleOptionButton *option)
{
    if (!option)
        return;
    // This sets the state anew, so the flags have to be added after it.
    option->initFrom(this);
    // A checked button gets only the selected flag, even while it is held down, so the two looks
    // are never asked for together.
    if (isChecked())
        option->state |= QStyle::State_Selected;
    else if (isDown() || m_clickingStyle)
        option->state |= QStyle::State_Sunken;
}

void KLiteIconButton::getRect(QRect &iconRect, QRect &textRect, QRect &backgroundRect)
{
    backgroundRect = rect();
    const QRect hinted = kuiopt::calcCenterRect(rect(), sizeHint());
    if (text().isEmpty()) {
        // The margins are still part of this rectangle; drawIcon() centres the icon size in it.
        iconRect = hinted;
        textRect = QRect();
        return;
    }

    // Edges here are exclusive: the text starts where the icon's room and the spacing end.
    const QRect content = hinted - contentsMargins();
    const QSize icon = iconSize();
    switch (m_iconPosition) {
    case IconLeft:
        // With a content 60 wide from x = 0, an icon of 16 and a spacing of 4, the icon takes 0 to
        // 15 and the text 20 to 59, which is 40 wide.
        iconRect = kuiopt::calcCenterRect(QRect(content.topLeft(), QSize(icon.width(), content.height())), icon);
        textRect = QRect(QPoint(iconRect.x() + iconRect.width() + m_spacing, content.top()), content.bottomRight());
        break;
    case IconRight:
        // QRect::right() is the last column inside, 59 for the same content. The text therefore
        // ends at 59 - 4 - 16 = 39 and is 40 wide, and the icon starts at 44.
        textRect = QRect(content.topLeft(), QPoint(content.right() - m_spacing - icon.width(), content.bottom()));
        iconRect = QRect(QPoint(textRect.x() + textRect.width() + m_spacing, textRect.top()), content.bottomRight());
        break;
    // Unknown positions end up here, just as they take the last return of sizeHint(), so size and
    // layout still match.
    default:
        iconRect = QRect(content.topLeft(), QSize(content.width(), icon.height()));
        textRect = QRect(QPoint(content.left(), iconRect.y() + iconRect.height() + m_spacing), content.bottomRight());
        break;
    }
}

QString KLiteIconButton::themeClassName() const
{
    const QString chosen = property(KDrawHelper::ObjectThemeClassName).toString();
    // The name comes from the meta-object, so a subclass with Q_OBJECT is looked up in the theme
    // under its own class name.
    return KDrawHelper::hasThemeClass(chosen) ? chosen : QString::fromUtf8(metaObject()->className());
}

QFont KLiteIconButton::themedFont() const
{
    // The fallback is the application's default font, not the one set on the button.
    return KDrawHelper::getFontFromTheme(themeClassName(), QLatin1String(KDrawHelper::Prop_Text), QFont());
}

#include "moc_KLiteIconButton.cpp"
