/*
 * Shows a tip of one of three shapes in a small frameless window beside an anchor widget, and
 * keeps it there as the anchor moves. create() stores the content, has layOut() compute the size
 * and m_shape, and then shows and places the window; later paints reuse that same shape. The
 * nested window holds no content of its own: it passes painting and the mouse over the cross back
 * to the tip through a pointer that destroy() cuts. Event filters on the anchor and its top-level
 * window lead to reposition().
 */
#include "KTooltipCtrl.h"

#include "ColorRef.h"
#include "DrawControl.h"
#include "DrawControl_p.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KTooltipCtrl";
constexpr char kTipIcon[] = "tipicon.png";
constexpr QRgb kFill = fromColorRef(0xFFFFFF);
constexpr QRgb kText = fromColorRef(0x000000);
constexpr QRgb kFrame = fromColorRef(0xC9C9C9);
constexpr QRgb kCross = fromColorRef(0x939393);
constexpr QRgb kCrossHovered = fromColorRef(0xC9C9C9);
constexpr QRgb kCardFrame = fromColorRef(0xA5A5A5);
constexpr QRgb kCardText = fromColorRef(0x666666);

// The closable hint: a box below a pointer of 5 pixels at its top left, the text centred in the box.
constexpr int kPointerHeight = 5;
constexpr int kPointerLeft = 26;
constexpr int kPointerWidth = 8;
constexpr int kClosableExtraWidth = 20;
constexpr int kClosableExtraHeight = 30;
// This length goes through scaledLength(); the inset and the top below are used as plain pixels.
constexpr int kCrossSize = 6;
constexpr int kCrossInset = 3;
constexpr int kCrossTop = 8;

// The recommendation: a rounded box below a pointer of 8 pixels near its top right.
constexpr int kRoundPointerHeight = 8;
constexpr int kRoundPointerFromRight = 126;
constexpr int kRoundPointerWidth = 12;
constexpr double kCornerRadius = 2.5;
constexpr int kRecommendationExtraWidth = 30;
constexpr int kRecommendationExtraHeight = 20;
constexpr QPoint kIconPosition(10, 18);
// Counted from the icon's width, not from its right edge: the icon starts at 10, so 10 pixels of
// the 20 remain between it and the text.
constexpr int kIconTextGap = 20;

// The text card: word-wrapped within a box of design pixels, with a margin all round.
constexpr QSize kCardTextBox(176, 48);
constexpr int kCardMargin = 12;

// Where each type stands beside its anchor.
constexpr int kAnchorLeftOffset = 50;
// How far the tip's right edge reaches past that of the anchor.
constexpr int kRecommendationRightOffset = 24;
constexpr int kAboveAnchorBottom = 10;
constexpr int kCardRightOffset = 10;
constexpr int kCardBelowAnchor = 8;

QRegion triangle(QPoint left, QPoint apex, QPoint right)
{
    return QRegion(QPolygon({left, apex, right}));
}

// The pixels of the region that have a neighbour outside it: a one-pixel frame along its inner edge.
QRegion innerEdge(const QRegion &region)
{
    // Shifting the region by a pixel and intersecting keeps the pixels whose neighbour on that
    // side is inside too. A 10 by 10 square leaves an interior of 8 by 8, so the frame has 36
    // pixels.
    const QRegion interior = region & region.translated(1, 0) & region.translated(-1, 0) & region.translated(0, 1)
        & region.translated(0, -1);
    return region - interior;
}

// The font at weight 600. A face without such a weight would show it as regular: it is drawn bold, which the font
// engine makes up for a face without one.
QFont boldOf(const QFont &font)
{
    QFont bold = font;
    bold.setWeight(QFont::DemiBold);
    const QFontDatabase fonts;
    // QFontInfo names the family really in use, which can differ from the one requested; the
    // styles have to be looked up for that one.
    const QString family = QFontInfo(font).family();
    const QStringList styles = fonts.styles(family);
    const bool hasHeavyStyle = std::any_of(styles.begin(), styles.end(), [&](const QString &style) {
        return fonts.weight(family, style) >= QFont::DemiBold;
    });
    if (!hasHeavyStyle)
        bold.setWeight(QFont::Bold);
    return bold;
}

void fillRegion(QPainter &painter, const QRegion &region, QRgb color)
{
    // Plain rectangles without antialiasing cover exactly the pixels of the region, and so match a
    // window mask made from it.
    for (const QRect &rect : region)
        painter.fillRect(rect, QColor(color));
}

} // namespace

// The tip's window. It reads the tip's members directly, so each handler checks m_tip first: after
// detach() the window can still receive events until its deferred deletion.
class KTooltipCtrl::Window : public QWidget
{
public:
    Window(KTooltipCtrl *tip, QWidget *parent)
        : QWidget(parent,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
        , m_tip(tip)
    {
        // Together with the flag against accepting focus and the policy below, this leaves the
        // keyboard focus where it is when the tip appears.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::NoFocus);
        // The cross has to react to moves without a pressed button.
        setMouseTracking(true);
    }

    /// A closed window may still have events queued after its tip is gone.
    void detach() { m_tip = nullptr; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_tip)
            return;
        QPainter painter(this);
        m_tip->paint(painter);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_tip || m_tip->m_type != Closable)
            return;
        const bool inside = m_tip->closeRect().contains(event->pos());
        setCursor(inside ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_tip->setCrossHovered(inside);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // destroy() detaches this window, so m_tip is null when the call returns and nothing after
        // it may use the tip.
        if (m_tip && m_tip->m_type == Closable && event->button() == Qt::LeftButton
            && m_tip->closeRect().contains(event->pos()))
            m_tip->destroy();
    }

    void leaveEvent(QEvent *) override
    {
        if (m_tip)
            m_tip->setCrossHovered(false);
    }

private:
    // Not owned; null once the tip has let go of the window.
    KTooltipCtrl *m_tip;
};

KTooltipCtrl::KTooltipCtrl(QObject *parent)
    : QObject(parent)
{
}

// The window is deleted at once, not later, because it paints through its pointer to this object.
// One given up earlier by destroy() is already detached and goes on its own.
KTooltipCtrl::~KTooltipCtrl()
{
    delete m_window.data();
}

bool KTooltipCtrl::create(QWidget *anchor, const QString &text, bool smallFont, double scale, int type,
                          const QString &title)
{
    // A new tip replaces the old one, and the old one is gone even when the null anchor below
    // makes the call fail.
    destroy();
    if (!anchor)
        return false;
    m_anchor = anchor;
    m_scale = scale;
    // A type other than these two falls back to Closable.
    m_type = type == Recommendation || type == Card ? type : int(Closable);
    m_text = text.left(kLongestControlText);
    m_title = title;
    m_font = controlFont(kContext, smallFont, scale);
    m_boldFont = boldOf(m_font);
    m_icon = m_type == Recommendation ? loadControlImage(dialogImagePath(QString::fromLatin1(kTipIcon))) : QImage();
    m_crossHovered = false;

    // A tool window of the anchor's window: it stays above it, goes with it and never takes the focus.
    m_window = new Window(this, anchor->window());
    // layOut() reads the fonts, icon, text, type and scale set above, and fills m_shape, which the
    // mask below needs. A card's shape is its whole rectangle, so it goes without a mask.
    m_window->resize(layOut());
    if (m_type != Card)
        m_window->setMask(m_shape);
    // The window's move takes the anchor with it; its layout moves the anchor after the window's resize.
    anchor->window()->installEventFilter(this);
    // When the anchor is itself a top-level window, both calls name the same object, and Qt keeps
    // a single filter.
    anchor->installEventFilter(this);
    m_window->show();
    // This has to follow show(), since reposition() does nothing for a hidden window.
    reposition();
    return true;
}

// Returns the window's size and sets m_shape to match, both in window coordinates. The pointer is
// part of the height, so the box begins below it.
QSize KTooltipCtrl::layOut()
{
    const QFontMetrics metrics(m_font);
    const QSize line = metrics.size(Qt::TextSingleLine, m_text);
    if (m_type == Recommendation) {
        const int iconWidth = scaledLength(designSize(m_icon).width(), m_scale);
        // The bold heading may be the longer line: the box holds both.
        const int textWidth = std::max(line.width(), QFontMetrics(m_boldFont).horizontalAdvance(heading()));
        // An icon 32 wide and a text of 200 by 15 give 262 by 50. The text starts at 52, which
        // leaves 210 pixels for it.
        const QSize size(iconWidth + textWidth + kRecommendationExtraWidth,
                         2 * line.height() + kRecommendationExtraHeight);
        QPainterPath box;
        box.addRoundedRect(QRectF(0, kRoundPointerHeight, size.width(), size.height() - kRoundPointerHeight),
                           kCornerRadius, kCornerRadius);
        // At a width of 262 the pointer spans 136 to 148, with its tip at 142.
        const int pointer = size.width() - kRoundPointerFromRight;
        m_shape = QRegion(box.toFillPolygon().toPolygon())
            | triangle({pointer, kRoundPointerHeight}, {pointer + kRoundPointerWidth / 2, 0},
                       {pointer + kRoundPointerWidth, kRoundPointerHeight});
        return size;
    }
    if (m_type == Card) {
        const QRect box(QPoint(), KLiteStyle::dpiScaledSize(kCardTextBox));
        // The box sets the width at which the text wraps; a longer text may measure taller than
        // the box, and the card grows with it.
        const QRect measured = metrics.boundingRect(box, Qt::TextWordWrap, m_text);
        const QSize size(measured.width() + 2 * kCardMargin, measured.height() + 2 * kCardMargin);
        m_shape = QRegion(QRect(QPoint(), size));
        return size;
    }
    // A text of 100 by 15 gives 120 by 45: a pointer of 5 above a box of 40.
    const QSize size(line.width() + kClosableExtraWidth, line.height() + kClosableExtraHeight);
    m_shape = QRegion(0, kPointerHeight, size.width(), size.height() - kPointerHeight)
        | triangle({kPointerLeft, kPointerHeight}, {kPointerLeft + kPointerWidth / 2, 0},
                   {kPointerLeft + kPointerWidth, kPointerHeight});
    return size;
}

void KTooltipCtrl::reposition()
{
    if (!m_window || !m_window->isVisible() || !m_anchor)
        return;
    const QRect anchor(m_anchor->mapToGlobal(QPoint()), m_anchor->size());
    // Left plus width, because QRect::right() is one pixel less: an anchor at 100 that is 200 wide
    // ends at 300 here, not at 299.
    const int right = anchor.left() + anchor.width();
    const int bottom = anchor.top() + anchor.height();
    const int width = m_window->width();
    QPoint position;
    switch (m_type) {
    case Recommendation:
        // With the anchor's right edge at 300, a tip 262 wide starts at 62 and ends at 324. It
        // overlaps the anchor's bottom by 10 pixels.
        position = {right - width + kRecommendationRightOffset, bottom - kAboveAnchorBottom};
        break;
    case Card:
        // The card is centred on a point a little right of the anchor's right edge, hence half its
        // width.
        position = {int(right + KLiteStyle::dpiScaled(kCardRightOffset) - width / 2.0),
                    int(bottom + KLiteStyle::dpiScaled(kCardBelowAnchor))};
        break;
    default:
        position = {anchor.left() + kAnchorLeftOffset, bottom - kAboveAnchorBottom};
        break;
    }
    m_window->move(position);
}

void KTooltipCtrl::destroy()
{
    if (m_anchor) {
        m_anchor->window()->removeEventFilter(this);
        m_anchor->removeEventFilter(this);
    }
    if (Window *window = m_window.data()) {
        // The member is cleared before the window is hidden, so a call that comes back in
        // meanwhile finds no window.
        m_window = nullptr;
        window->detach();
        window->hide();
        // It may be in its own mouse handler.
        window->deleteLater();
    }
}

QWidget *KTooltipCtrl::window() const
{
    return m_window.data();
}

// layOut() measures and paint() draws the heading from here, so the box is sized for the very text
// shown.
QString KTooltipCtrl::heading() const
{
    return QCoreApplication::translate(kContext, "Recommended save as specify format").arg(m_title);
}

// The same rectangle serves hit testing, repainting and drawing. In a window 120 wide, a cross of
// 6 covers x from 111 to 116.
QRect KTooltipCtrl::closeRect() const
{
    if (!m_window)
        return {};
    const int right = m_window->width() - kCrossInset;
    const int size = scaledLength(kCrossSize, m_scale);
    return {right - size, kCrossTop, size, size};
}

bool KTooltipCtrl::eventFilter(QObject *watched, QEvent *event)
{
    // The filter watches two objects and treats them alike, as the position is computed afresh
    // from the anchor. The base class returns false, so the events still reach their widgets.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        reposition();
    return QObject::eventFilter(watched, event);
}

void KTooltipCtrl::setCrossHovered(bool hovered)
{
    // Moves within the cross, or outside it, change nothing and so cause no repaint; a change
    // repaints the cross alone.
    if (hovered == m_crossHovered || !m_window)
        return;
    m_crossHovered = hovered;
    m_window->update(closeRect());
}

void KTooltipCtrl::paint(QPainter &painter) const
{
    const QRect client(QPoint(), m_window->size());
    fillRegion(painter, m_shape, kFill);
    // The frame lies on the region's own outer pixels, so it has to be drawn after the fill.
    fillRegion(painter, innerEdge(m_shape), m_type == Card ? kCardFrame : kFrame);
    painter.setPen(QColor(kText));
    painter.setFont(m_font);

    if (m_type == Card) {
        painter.setPen(QColor(kCardText));
        if (!m_text.isEmpty())
            painter.drawText(client.adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin), Qt::TextWordWrap,
                             m_text);
        return;
    }
    if (m_type == Recommendation) {
        const QSize iconSize(scaledLength(designSize(m_icon).width(), m_scale),
                             scaledLength(designSize(m_icon).height(), m_scale));
        if (!m_icon.isNull())
            painter.drawImage(QRect(kIconPosition, iconSize), m_icon);
        const int column = iconSize.width() + kIconTextGap;
        // The middle of the box without its pointer: at a height of 50 it is 8 + 42 / 2 = 29. The
        // heading sits on that line from above and the text hangs from it below.
        const int middle = kRoundPointerHeight + (client.height() - kRoundPointerHeight) / 2;
        painter.setFont(m_boldFont);
        painter.drawText(QRect(QPoint(column, kRoundPointerHeight), QPoint(client.right(), middle - 1)),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, heading());
        painter.setFont(m_font);
        painter.drawText(QRect(QPoint(column, middle), client.bottomRight()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
        return;
    }
    const QRect cross = closeRect();
    painter.fillRect(cross, QColor(kFill));
    // The saved state brings the text colour back after the cross has changed the pen.
    painter.save();
    painter.setPen(QColor(m_crossHovered ? kCrossHovered : kCross));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
    // Centring in the box below the pointer, not in the whole window, keeps the text from sitting
    // too high.
    painter.drawText(QRect(0, kPointerHeight, client.width(), client.height() - kPointerHeight),
                     Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
