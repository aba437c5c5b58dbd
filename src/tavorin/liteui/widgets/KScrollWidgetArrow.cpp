/*
 * Draws and runs the arrow button at the end of a scrolled row. The constructor fixes the arrow's
 * direction and takes its icon from the style, where KLiteStyle::standardIcon() answers the four
 * arrow requests with a chevron engine. On a paint, the button describes its state in a style
 * option and leaves the drawing to the style, whose handler passes it to KScrollWidgetArrowDrawer:
 * background first, icon on top. Size, round flags and transparent mode are kept in the button and
 * take no part in choosing the icon.
 */
#include "KScrollWidgetArrow.h"

#include <tavorin/liteui/Geometry.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStylePainter>

#include <algorithm>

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

/// Qt's own arrows are coloured discs, which belong to no skin. This one reads the colour as it paints.
class ChevronIconEngine : public QIconEngine
{
public:
    // A QIcon built on this engine owns it and deletes it.
    explicit ChevronIconEngine(Qt::ArrowType type)
        : m_type(type)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The chevron takes the middle of the square, with its stroke a tenth of the side.
        constexpr double kReach = 0.25;
        constexpr double kDepth = 0.125;
        constexpr double kStrokeShare = 0.1;
        constexpr double kThinnest = 1.5;

        // Normal, active and selected icons share the enabled colour.
        const QColor color = KDrawHelper::getColorFromTheme(QStringLiteral("arrow"),
                                                            mode == QIcon::Disabled ? QStringLiteral("arrow-disable")
                                                                                    : QStringLiteral("arrow-enable"),
                                                            QColor(Qt::gray));
        // The shorter side sets the scale, so an oblong rect does not stretch the chevron.
        const double side = std::min(rect.width(), rect.height());
        // QRect::center() would round to whole pixels: for 0 to 15 it gives 7, while the true
        // middle is 8.
        const QPointF centre = QRectF(rect).center();
        // A chevron that points right, turned to its direction.
        QPainterPath path;
        // Drawn around the origin, so that the turn keeps it centred. With a side of 16 the points
        // are (-2, -4), (2, 0) and (-2, 4), and the stroke is 1.6 wide; at a side of 12 the share
        // would be 1.2, so the minimum of 1.5 applies.
        path.moveTo(-kDepth * side, -kReach * side);
        path.lineTo(kDepth * side, 0);
        path.lineTo(-kDepth * side, kReach * side);
        QTransform turn;
        // QTransform applies the last call first: the path is turned about the origin, then moved
        // to the centre. In the other order the chevron would swing away from the rect.
        turn.translate(centre.x(), centre.y());
        turn.rotate(rotationOf(m_type));

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(
            QPen(color, std::max(kThinnest, side * kStrokeShare), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With a brush left over from the caller, the open path would be filled as a triangle.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(turn.map(path));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap holds undefined pixels, and paint() covers just the stroke.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new ChevronIconEngine(m_type); }

private:
    // Degrees turn clockwise, as y grows downwards: at 90 the tip (2, 0) lands on (0, 2) and
    // points down. NoArrow stays at 0, which agrees with iconOf().
    static double rotationOf(Qt::ArrowType type)
    {
        constexpr double kQuarter = 90.0;
        switch (type) {
        case Qt::DownArrow:
            return kQuarter;
        case Qt::LeftArrow:
            return 2 * kQuarter;
        case Qt::UpArrow:
            return 3 * kQuarter;
        case Qt::RightArrow:
        case Qt::NoArrow:
            break;
        }
        return 0.0;
    }

    Qt::ArrowType m_type;
};

bool isVerticalArrow(Qt::ArrowType type)
{
    return type == Qt::UpArrow || type == Qt::DownArrow;
}

} // namespace

// qstyleoption_cast() checks type and version before it hands out the derived option, so both must
// be set here over the base's values.
KStyleOptionScrollWidgetArrow::KStyleOptionScrollWidgetArrow(int version)
{
    type = Type;
    this->version = version;
}

KScrollWidgetArrow::KScrollWidgetArrow(QWidget *parent, Qt::ArrowType type)
    : QAbstractButton(parent)
    , m_arrowType(type)
{
    // Repaints the button as the mouse enters or leaves, so that the hover state from initFrom()
    // shows.
    setAttribute(Qt::WA_Hover);
    // A held button keeps clicking, so the scrolling goes on without further presses.
    setAutoRepeat(true);
    // The length along the scrolling is fixed and the arrow stretches across it. NoArrow counts as
    // horizontal.
    if (isVerticalArrow(type)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(DefaultArrowSize);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setFixedWidth(DefaultArrowSize);
    }
    setIconSize(KLiteStyle::dpiScaledSize(kIconSide, kIconSide));
    setIcon(style()->standardIcon(iconOf(type)));
    // A click on the arrow leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

// Sets the height of an up or down arrow and the width of any other; the side across stays free.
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

// The margins are ignored: the arrow keeps its size and look whatever is passed.
void KScrollWidgetArrow::setLayoutMargins(const QMargins &) { }

void KScrollWidgetArrow::hideEvent(QHideEvent *event)
{
    // An arrow may vanish while it is held, once the end is reached. Releasing it here stops the
    // auto-repeat and keeps it from showing pressed when it appears again.
    setDown(false);
    QAbstractButton::hideEvent(event);
}

void KScrollWidgetArrow::paintEvent(QPaintEvent *)
{
    // The button paints nothing in this mode but still takes clicks.
    if (m_transparentMode)
        return;
    KStyleOptionScrollWidgetArrow option;
    option.initFrom(this);
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    // Raised excludes both On and Sunken: a pressed, unchecked button carries Sunken alone.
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
    // The class name is that of the widget's own meta-object, so a subclass with Q_OBJECT is
    // looked up in the theme under its own name.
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

    // The background's smoothing must not carry over to the icon. The chevron turns it on for
    // itself, between its save() and restore().
    painter->setRenderHint(QPainter::Antialiasing, false);
    KDrawHelper::drawIcon(painter, kuiopt::calcCenterRect(option->rect, option->iconSize), option->icon, option);
}

// Every widget that asks this style for one of these four icons gets the chevron, not just the
// scroll arrows. Other icons come from the base style.
QIcon KLiteStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    switch (standardIcon) {
    case SP_ArrowUp:
        return QIcon(new ChevronIconEngine(Qt::UpArrow));
    case SP_ArrowDown:
        return QIcon(new ChevronIconEngine(Qt::DownArrow));
    case SP_ArrowLeft:
        return QIcon(new ChevronIconEngine(Qt::LeftArrow));
    case SP_ArrowRight:
        return QIcon(new ChevronIconEngine(Qt::RightArrow));
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void KLiteStyle::drawControl_KScrollWidgetArrow(const KStyleOptionScrollWidgetArrow *option, QPainter *painter,
                                                const QWidget *widget) const
{
    KScrollWidgetArrowDrawer drawer;
    drawer.draw(option, painter, widget);
}

#include "moc_KScrollWidgetArrow.cpp"
