/*
 * Reserves room for a thin line between neighbours and leaves the drawing to the widget's style.
 * The constructor scales the margins and fixes the size across the line; sizeHint() works from the
 * stored margins, orientation and thin mode, while paintEvent() passes margins and orientation on
 * in a style option.
 */
#include "KLiteSperatorWidget.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>

namespace {

constexpr QMargins kMargins(3, 2, 3, 2);
constexpr double kThinLine = 1;
constexpr double kLine = 2;

} // namespace

KLiteStyleOptionSepraratorWidget::KLiteStyleOptionSepraratorWidget(int version)
    : QStyleOption(version, Type)
{
}

KLiteSperatorWidget::KLiteSperatorWidget(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
    , m_margins(KLiteStyle::dpiScaledMargins(kMargins))
    , m_orientation(orientation)
{
    updateSizePolicy();
}

void KLiteSperatorWidget::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
}

void KLiteSperatorWidget::setMargins(QMargins margins)
{
    m_margins = margins;
}

void KLiteSperatorWidget::setThinMode(bool thin)
{
    m_thinMode = thin;
}

QSize KLiteSperatorWidget::sizeHint() const
{
    // The scaled thickness is cut to whole pixels: at a scale of 1.25 the normal line gets
    // int(2.5) = 2.
    const int line = int(KLiteStyle::dpiScaled(m_thinMode ? kThinLine : kLine));
    // Only the margins across the line count. With 3, 2, 3, 2 at scale 1, a vertical line needs 2
    // + 3 + 3 = 8 pixels and a horizontal one 2 + 2 + 2 = 6.
    const int margins =
        m_orientation == Qt::Vertical ? m_margins.left() + m_margins.right() : m_margins.top() + m_margins.bottom();
    return {line + margins, line + margins};
}

void KLiteSperatorWidget::enterEvent(QEvent *event)
{
    Q_EMIT hoverStateChanged();
    QWidget::enterEvent(event);
}

void KLiteSperatorWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Q_EMIT hoverStateChanged();
}

void KLiteSperatorWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KLiteStyleOptionSepraratorWidget option(KLiteStyleOptionSepraratorWidget::Version);
    initStyleOption(&option);
    style()->drawControl(KLiteStyle::CE_KLiteSperatorWidget, &option, &painter, this);
}

void KLiteSperatorWidget::initStyleOption(KLiteStyleOptionSepraratorWidget *option) const
{
    if (!option)
        return;
    option->initFrom(this);
    // initFrom() fills just the fields of the base option, so the style learns these two from
    // here.
    option->margins = m_margins;
    option->orientation = m_orientation;
}

void KLiteSperatorWidget::updateSizePolicy()
{
    if (m_orientation == Qt::Vertical)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    else
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

#include "moc_KLiteSperatorWidget.cpp"
