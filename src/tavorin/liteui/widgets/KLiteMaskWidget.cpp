/*
 * Implements a translucent black layer over a parent widget that reports clicks. Showing the mask
 * installs it as an event filter on the parent, through which it follows the parent's resizing,
 * showing and hiding; hiding the mask with hideMask() removes the filter. A flag records whether
 * the filter is installed, so repeated calls do not install or remove it twice.
 */
#include "KLiteMaskWidget.h"

#include <QEvent>
#include <QPainter>

KLiteMaskWidget::KLiteMaskWidget(QWidget *parent, int maskAlpha)
    : QWidget(parent)
    , m_maskAlpha(maskAlpha)
    , m_target(parent)
{
    if (parent)
        updateMaskArea(parent->rect());
    setWindowFlags(Qt::FramelessWindowHint);
    // An explicitly hidden child stays hidden when its parent is shown, so the mask waits for
    // showMask().
    hideMask();
}

KLiteMaskWidget::~KLiteMaskWidget()
{
    if (m_target && m_filterInstalled)
        m_target->removeEventFilter(this);
}

void KLiteMaskWidget::showMask()
{
    if (m_target && !m_filterInstalled) {
        m_target->installEventFilter(this);
        m_filterInstalled = true;
    }
    show();
    // Siblings created after the mask would otherwise lie above it.
    raise();
}

void KLiteMaskWidget::hideMask()
{
    if (m_target && m_filterInstalled) {
        m_target->removeEventFilter(this);
        m_filterInstalled = false;
    }
    hide();
}

void KLiteMaskWidget::setMargin(const QMargins &margin)
{
    m_margin = margin;
}

void KLiteMaskWidget::setMaskAlpha(int alpha)
{
    m_maskAlpha = alpha;
}

int KLiteMaskWidget::getMaskAlpha() const
{
    return m_maskAlpha;
}

bool KLiteMaskWidget::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *parent = parentWidget();
    if (watched != parent || !parent)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        updateMaskArea(parent->rect());
        break;
    case QEvent::Show:
        raise();
        break;
    case QEvent::Hide:
        // This hide is explicit too, so the mask does not come back with the parent; it takes
        // another showMask(). The filter stays installed meanwhile.
        hide();
        break;
    default:
        break;
    }
    // The filter only watches: the parent still handles each event itself.
    return false;
}

void KLiteMaskWidget::mousePressEvent(QMouseEvent *event)
{
    // A click on the mask often closes what it covers.
    const QPointer self(this);
    Q_EMIT clicked();
    // The base handler ignores the press, so Qt passes it on to the parent after clicked() has
    // been emitted.
    if (self)
        QWidget::mousePressEvent(event);
}

void KLiteMaskWidget::paintEvent(QPaintEvent *)
{
    // The alpha runs from 0, which shows nothing, to 255, which is solid black.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, m_maskAlpha));
}

void KLiteMaskWidget::updateMaskArea(const QRect &rect)
{
    setGeometry(rect.adjusted(m_margin.left(), m_margin.top(), m_margin.right(), m_margin.bottom()));
}

#include "moc_KLiteMaskWidget.cpp"
