/*
 * Paints a text button from its theme class, the background first and the text over it. Measuring
 * and drawing both take their font from themedFont(), which asks the virtual themeClassName(), so
 * an override of that name changes both together. paintEvent() fills one style option and hands it
 * to both painting steps.
 */
#include "KLiteTextButton.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr QSize kEmptySize(16, 16);

} // namespace

KLiteTextButton::KLiteTextButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Makes Qt repaint the button when the mouse enters or leaves, so that the background can
    // follow the hovered state.
    setAttribute(Qt::WA_Hover);
    setContentsMargins(KLiteStyle::dpiScaledMargins(0, 0, 0, 0));
}

void KLiteTextButton::setTextAlignment(Qt::Alignment alignment)
{
    m_textAlignment = alignment;
}

Qt::Alignment KLiteTextButton::textAlignment() const
{
    return m_textAlignment;
}

void KLiteTextButton::setTextGapSpacing(int gap)
{
    m_textGapSpacing = gap;
}

int KLiteTextButton::textGapSpacing() const
{
    return m_textGapSpacing;
}

QSize KLiteTextButton::sizeHint() const
{
    if (text().isEmpty())
        return kEmptySize;
    const QSize textSize = QFontMetrics(themedFont()).size(Qt::TextShowMnemonic, text());
    const QMargins margins = contentsMargins();
    return {textSize.width() + margins.left() + margins.right(),
            std::max(textSize.height(), iconSize().height()) + margins.top() + margins.bottom()};
}

void KLiteTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    const QString themeClass = themeClassName();
    const int radius = int(KLiteStyle::dpiScaled(
        KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0)));
    // Smoothing is for rounded corners alone; it goes off again before the text is drawn.
    if (radius != 0)
        painter.setRenderHint(QPainter::Antialiasing);
    KDrawHelper::KDrawBackGroundExArgs args;
    args.roundFlags = KDrawHelper::RoundAll;
    args.borderRadius = radius;
    KDrawHelper::drawBackGround(&painter, rect(), themeClass, &option, args);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawText(&painter, &option);
}

void KLiteTextButton::drawText(QPainter *painter, const QStyleOptionButton *option) const
{
    if (option->text.isEmpty() || !option->rect.isValid())
        return;
    const QFont font = themedFont();
    QRect room = option->rect - contentsMargins();
    // A gap as wide as the room or wider is ignored. A gap of 8 turns a left-aligned room from 0
    // to 49 into one from 8 to 49; centred text has neither flag and keeps the whole room.
    if (m_textGapSpacing > 0 && m_textGapSpacing < room.width()) {
        if (m_textAlignment & Qt::AlignLeft)
            room.setLeft(room.left() + m_textGapSpacing);
        else if (m_textAlignment & Qt::AlignRight)
            room.setRight(room.right() - m_textGapSpacing);
    }
    // Grows the room evenly both ways. A room from 5 to 14 is 10 high; for a line of 16 it grows
    // by 3 at each end, to 2 to 17.
    if (const int lineHeight = QFontMetrics(font).height(); room.height() < lineHeight) {
        const int growth = (lineHeight - room.height()) / 2;
        room.adjust(0, -growth, 0, growth);
        // moveTop() keeps the height and so may push the bottom out of the button. That is why the
        // bottom is cut afterwards and not before.
        if (room.top() < option->rect.top())
            room.moveTop(option->rect.top());
        if (room.bottom() > option->rect.bottom())
            room.setBottom(option->rect.bottom());
    }
    KDrawHelper::drawText(painter, room, option->text, int(m_textAlignment), font, themeClassName(), option,
                          Qt::ElideNone, QLatin1String(KDrawHelper::Prop_Text));
}

void KLiteTextButton::initStyleOption(QStyleOptionButton *option)
{
    if (!option)
        return;
    option->initFrom(this);
    option->text = text();
    if (isDown() || isChecked())
        option->state |= QStyle::State_Sunken;
}

QString KLiteTextButton::themeClassName() const
{
    const QString chosen = property(KDrawHelper::ObjectThemeClassName).toString();
    // metaObject() is virtual, so a subclass with Q_OBJECT falls back to its own class name, not
    // to this one's.
    return KDrawHelper::hasThemeClass(chosen) ? chosen : QString::fromUtf8(metaObject()->className());
}

QFont KLiteTextButton::themedFont() const
{
    return KDrawHelper::getFontFromTheme(themeClassName(), QLatin1String(KDrawHelper::Prop_Text), QFont());
}

#include "moc_KLiteTextButton.cpp"
