/*
 * Paints shadow strips beside chosen widgets of a host, on an overlay that keeps the host's size
 * through an event filter. Each paint reads the gradients and hints from the theme again, then
 * walks the items and draws one strip for each side flagged. Positions are worked out in the
 * host's coordinates and used directly for painting, so the overlay must lie at the host's origin.
 */
#include "KInnerShadowWindow.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kDefaultWidth = 10;
constexpr int kDefaultShrink = 10;
constexpr int kDefaultPercent = 100;
constexpr double kPercent = 100.0;

// Indexes the per-side arrays in paintEvent() and is passed on to drawShadowBorder(), so the
// arrays must keep this order.
enum Side { Left, Top, Right, Bottom, SideCount };

// The default is scaled like a theme value, and the cast drops any fraction: 12.5 becomes 12.
int scaledHint(const QString &themeClass, const char *name, int def)
{
    return static_cast<int>(
        KLiteStyle::dpiScaled(KDrawHelper::getHintFromTheme(themeClass, QString::fromLatin1(name), def)));
}

} // namespace

KInnerShadowWindow::KInnerShadowWindow(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void KInnerShadowWindow::setHost(QWidget *host)
{
    if (host != m_host)
        m_host = host;
    // Installing the filter again on the same host does not double it. An earlier host keeps its
    // filter, but eventFilter() ignores its events because it compares with m_host.
    if (host)
        host->installEventFilter(this);
}

void KInnerShadowWindow::addItem(const ShadowItem &item)
{
    // Entries are not merged: a widget added twice has its strips painted twice.
    m_items.append(item);
}

bool KInnerShadowWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        resize(m_host->size());
    return QWidget::eventFilter(watched, event);
}

void KInnerShadowWindow::paintEvent(QPaintEvent *)
{
    if (!m_host)
        return;
    // The class declares no Q_OBJECT, so without a usable theme class property this gives
    // "QWidget".
    const QString themeClass = KDrawHelper::getObjectThemeClassName(this, QString());
    const auto gradient = [&](const char *name) {
        return KDrawHelper::getGradientFromTheme(themeClass, QString::fromLatin1(name));
    };
    const QGradient edges[SideCount] = {gradient("border-left"), gradient("border-top"), gradient("border-right"),
                                        gradient("border-bottom")};
    const QGradient topLeft = gradient("border-topleft");
    const QGradient topRight = gradient("border-topright");
    const QGradient bottomLeft = gradient("border-bottomleft");
    const QGradient bottomRight = gradient("border-bottomright");
    // The left and top strips start at the top-left corner, but the right and bottom ones start at
    // the bottom-right, so their corner gradients are listed in reverse.
    const QGradient *startCorners[SideCount] = {&topLeft, &topLeft, &bottomRight, &bottomRight};
    const QGradient *endCorners[SideCount] = {&bottomLeft, &topRight, &topRight, &bottomLeft};
    // Dividing by a double keeps the fraction: a hint of 50 gives 0.5.
    const double multiplier =
        KDrawHelper::getHintFromTheme(themeClass, QStringLiteral("fMulti"), kDefaultPercent) / kPercent;
    const int w = scaledHint(themeClass, "nShadowWidth", kDefaultWidth);
    const int shrink[SideCount] = {scaledHint(themeClass, "leftShrinkVar", kDefaultShrink),
                                   scaledHint(themeClass, "topShrinkVar", kDefaultShrink),
                                   scaledHint(themeClass, "rightShrinkVar", kDefaultShrink),
                                   scaledHint(themeClass, "bottomShrinkVar", kDefaultShrink)};
    const ShadowTrend trends[SideCount] = {TrendLeft, TrendTop, TrendRight, TrendBottom};

    QPainter painter(this);
    for (const ShadowItem &item : qAsConst(m_items)) {
        const QWidget *widget = item.widget;
        // mapTo() needs the host to be an ancestor, so a widget moved elsewhere since it was added
        // is skipped.
        if (!widget || !m_host->isAncestorOf(widget))
            continue;
        // For a 100 by 40 widget at (20, 30) and w = 10, the left strip is at (10, 30), the top
        // one at (20, 20), the right one starts at x = 119 and the bottom one at y = 69.
        const QRect r(widget->mapTo(m_host, QPoint(0, 0)), widget->size());
        // The right and bottom strips start on the widget's own last column and row.
        const QRect strips[SideCount] = {{r.left() - w, r.top(), w, r.height()},
                                         {r.left(), r.top() - w, r.width(), w},
                                         {r.right(), r.top(), w, r.height()},
                                         {r.left(), r.bottom(), r.width(), w}};
        for (int side = Left; side < SideCount; ++side) {
            if (item.trends & trends[side])
                KLiteStyle::drawShadowBorder(&painter, edges[side], *startCorners[side], *endCorners[side], multiplier,
                                             strips[side], shrink[side], side);
        }
    }
}
