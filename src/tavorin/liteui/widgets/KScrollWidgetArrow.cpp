#include "KScrollWidgetArrow.h"

#include <tavorin/liteui/Geometry.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>
#include <QStylePainter>

namespace {

constexpr int kIconSide = 16;

QStyle::StandardPixmap iconOf(Qt::ArrowType type)
{
    switch (type) {
    case Qt::UpArrow:
        return QStyle::SP_ArrowUp;
    case Qt::DownArrow:
        return QStyle::SP_ArrowDown;
    case Qt::LeftArrow:
        return QStyle::SP_ArrowLeft;
    case Qt::RightArrow:
        return QStyle::SP_ArrowRight;
    case Qt::NoArrow:
        break;
    }
    // An arrow of no direction points where the content goes on most often.
    return QStyle::SP_ArrowRight;
}

bool isVerticalArrow(Qt::ArrowType type)
{
    return type == Qt::UpArrow || type == Qt::DownArrow;
}

} // namespace

KStyleOptionScrollWidgetArrow::KStyleOptionScrollWidgetArrow(int version)
{
    type = Type;
    this->version = version;
}

KScrollWidgetArrow::KScrollWidgetArrow(QWidget *parent, Qt::ArrowType type)
    : QAbstractButton(parent)
    , m_arrowType(type)
{
    setAttribute(Qt::WA_Hover);
    setAutoRepeat(true);
    if (isVerticalArrow(type)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(DefaultArrowSize);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setFixedWidth(DefaultArrowSize);
    }
    setIconSize(KLiteStyle::dpiScaledSize(kIconSide, kIconSide));
    setIcon(style()->standardIcon(iconOf(type)));
    setFocusPolicy(Qt::NoFocus);
}

void KScrollWidgetArrow::setArrowSize(int size)
{
    m_arrowSize = size;
    if (isVerticalArrow(m_arrowType))
        setFixedHeight(size);
    else
        setFixedWidth(size);
}

int KScrollWidgetArrow::arrowSize() const
{
    return m_arrowSize;
}

Qt::ArrowType KScrollWidgetArrow::arrowType() const
{
    return m_arrowType;
}

void KScrollWidgetArrow::setRoundFlags(int flags)
{
    m_roundFlags = flags;
}

void KScrollWidgetArrow::setTransparentMode(bool transparent)
{
    if (m_transparentMode == transparent)
        return;
    m_transparentMode = transparent;
    update();
}

void KScrollWidgetArrow::setLayoutMargins(const QMargins &) { }

void KScrollWidgetArrow::hideEvent(QHideEvent *event)
{
    setDown(false);
    QAbstractButton::hideEvent(event);
}

void KScrollWidgetArrow::paintEvent(QPaintEvent *)
{
    if (m_transparentMode)
        return;
    KStyleOptionScrollWidgetArrow option;
    option.initFrom(this);
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    if (!isChecked() && !isDown())
        option.state |= QStyle::State_Raised;
    option.state |= QStyle::State_AutoRaise;
    option.icon = icon();
    option.iconSize = iconSize();
    option.arrowType = m_arrowType;
    option.roundFlags = m_roundFlags;
    QStylePainter painter(this);
    painter.drawControl(KLiteStyle::CE_KScrollWidgetArrow, option);
}

void KScrollWidgetArrowDrawer::draw(const KStyleOptionScrollWidgetArrow *option, QPainter *painter,
                                    const QWidget *widget)
{
    const QString themeClass =
        widget ? QString::fromLatin1(widget->metaObject()->className()) : QStringLiteral("KScrollWidgetArrow");
    const auto radius = static_cast<int>(KLiteStyle::dpiScaled(
        KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0)));
    if (radius > 0)
        painter->setRenderHint(QPainter::Antialiasing, true);

    KDrawHelper::KDrawBackGroundExArgs args;
    args.roundFlags = option->roundFlags;
    args.borderRadius = radius;
    KDrawHelper::drawBackGround(painter, option->rect, themeClass, option, args);

    painter->setRenderHint(QPainter::Antialiasing, false);
    KDrawHelper::drawIcon(painter, kuiopt::calcCenterRect(option->rect, option->iconSize), option->icon, option);
}

void KLiteStyle::drawControl_KScrollWidgetArrow(const KStyleOptionScrollWidgetArrow *option, QPainter *painter,
                                                const QWidget *widget) const
{
    KScrollWidgetArrowDrawer drawer;
    drawer.draw(option, painter, widget);
}

#include "moc_KScrollWidgetArrow.cpp"
