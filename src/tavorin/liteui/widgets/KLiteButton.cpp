/*
 * Implements a button that leaves its drawing to the style, and the style option that carries its
 * state there. The setters and the theme class fill the members; at each paint initStyleOption()
 * turns them into an option, which goes to the style's drawControl(). The size hint is worked out
 * separately, from the same margins, icon size and text.
 */
#include "KLiteButton.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QFocusEvent>
#include <QPainter>

#include <limits>

namespace {

constexpr QSize kIconSize(16, 16);
/// What getHintFromTheme() answers for a hint that the class lacks.
constexpr int kAbsentHint = std::numeric_limits<int>::max();

} // namespace

KStyleOptionLiteButton::KStyleOptionLiteButton(int version)
    : QStyleOptionButton(version)
{
    // The base constructor has set the type of a plain button option. qstyleoption_cast() compares
    // this field, so without the line it would not accept the option as this class.
    type = Type;
}

KStyleOptionLiteButton::KStyleOptionLiteButton(const KStyleOptionLiteButton &other)
    : QStyleOptionButton(Version)
{
    *this = other;
    // The assignment has just copied the source's version and type, so both are set again: a
    // source made with version 0 still gives a copy of version 1.
    version = Version;
    type = Type;
}

KStyleOptionLiteButton &KStyleOptionLiteButton::operator=(const KStyleOptionLiteButton &other)
{
    QStyleOptionButton::operator=(other);
    version = other.version;
    type = other.type;
    alignment = other.alignment;
    margins = other.margins;
    emptyIconPlaceHolder = other.emptyIconPlaceHolder;
    arrowIcon = other.arrowIcon;
    arrowIconSize = other.arrowIconSize;
    return *this;
}

KLiteButton::KLiteButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setContentsMargins(KLiteStyle().marginsMetric(KLiteStyle::MM_LiteButton));
    setIconSize(KLiteStyle::dpiScaledSize(kIconSize));
}

void KLiteButton::setThemeClassName(const QString &name)
{
    if (name == m_themeClassName)
        return;
    m_themeClassName = name;
    // The largest int marks a missing hint, so a "marginLeft" of 0 counts as present. Only that
    // hint is tested; a class without it leaves the margins as they are, including those of the
    // class before.
    if (KDrawHelper::hasThemeClass(name)
        && KDrawHelper::getHintFromTheme(name, QLatin1String(KDrawHelper::Prop_MarginLeft), kAbsentHint) != kAbsentHint)
        setContentsMargins(KDrawHelper::getMarginsFromTheme(name, QMargins(), true));
}

QString KLiteButton::getThemeClassName() const
{
    return m_themeClassName;
}

void KLiteButton::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
}

void KLiteButton::setArrow(bool arrow)
{
    m_arrow = arrow;
}

void KLiteButton::setClickingStyle(bool clickingStyle)
{
    m_clickingStyle = clickingStyle;
}

bool KLiteButton::isClickingStyle() const
{
    return m_clickingStyle;
}

void KLiteButton::setEmptyIconPlaceHolder(bool placeHolder)
{
    m_emptyIconPlaceHolder = placeHolder;
}

// With an icon of 16 x 16, a spacing of 4, a text of 40 x 14 and margins of 8 at the sides and 4
// above and below, the content is 60 x 16 and the hint 76 x 24.
QSize KLiteButton::sizeHint() const
{
    const QMargins margins = contentsMargins();
    if (text().isEmpty())
        return iconSize().grownBy(margins);

    const QSize textSize = QFontMetrics(font()).boundingRect(text()).size();
    // A size of 0 x 0 is valid to Qt, so with it the spacing is still added before the text.
    if (!iconSize().isValid())
        return textSize.grownBy(margins);
    const int spacing = style()->pixelMetric(KLiteStyle::PM_KLiteSpacing, nullptr, this);
    const QSize content(iconSize().width() + spacing + textSize.width(),
                        std::max(iconSize().height(), textSize.height()));
    return content.grownBy(margins);
}

void KLiteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KStyleOptionLiteButton option(KStyleOptionLiteButton::Version);
    initStyleOption(&option);
    style()->drawControl(KLiteStyle::CE_KLiteButton, &option, &painter, this);
}

void KLiteButton::focusOutEvent(QFocusEvent *event)
{
    // setDown() emits no signal, so a press cut short by Tab or a switch of windows ends without a
    // click.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::OtherFocusReason)
        setDown(false);
    // The base button's own handler would release it in the other cases too.
    QWidget::focusOutEvent(event);
}

void KLiteButton::initStyleOption(KStyleOptionLiteButton *option) const
{
    if (!option)
        return;
    // This overwrites the option's state, so it has to run before the flags below are added.
    option->initFrom(this);
    option->icon = icon();
    option->text = text();
    option->iconSize = iconSize();
    option->emptyIconPlaceHolder = m_emptyIconPlaceHolder;
    if (m_arrow) {
        option->arrowIcon = KDrawHelper::loadIcon(KDrawHelper::completeIconName(QStringLiteral("KLiteButton_arrow")));
        option->arrowIconSize = iconSize();
    }

    // The first source that is not 0 wins: the owner's value, the theme's, then the icon's
    // default. A theme hint of 129, for instance, is AlignLeft (1) with AlignVCenter (128). If
    // none applies, the option keeps the alignment it came with, which is centred in a new one.
    if (m_alignment != 0) {
        option->alignment = m_alignment;
    } else if (const int themed = KDrawHelper::getHintFromTheme(KDrawHelper::getObjectThemeClassName(this),
                                                                QLatin1String(KDrawHelper::Prop_Alignment), 0)) {
        option->alignment = Qt::Alignment(themed);
    } else if (!icon().isNull()) {
        option->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

    if (isDown() || m_clickingStyle)
        option->state |= QStyle::State_Sunken;
    if (isChecked())
        option->state |= QStyle::State_On;
    option->margins = contentsMargins();
}

#include "moc_KLiteButton.cpp"
