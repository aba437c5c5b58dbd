/*
 * Keeps a hover flag in the enter and leave handlers and, at each paint, picks one of four icons
 * from it and the button's enabled and down states.
 */
#include "CloseButton.h"

#include <QPainter>

CloseButton::CloseButton(QWidget *parent)
    : QPushButton(parent)
    , m_normalIcon(QStringLiteral(":/kliteui/close_normal.svg"))
    , m_hoverIcon(QStringLiteral(":/kliteui/close_hover.svg"))
    , m_pressedIcon(QStringLiteral(":/kliteui/close_pressed.svg"))
    , m_disableIcon(QStringLiteral(":/kliteui/close_disable.svg"))
{
    // Hovering repaints, which shows the change of m_hover.
    setAttribute(Qt::WA_Hover);
}

void CloseButton::enterEvent(QEvent *event)
{
    m_hover = true;
    QPushButton::enterEvent(event);
}

void CloseButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    QPushButton::leaveEvent(event);
}

void CloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QIcon *icon = &m_normalIcon;
    // Disabled comes before hover, and hover before pressed: a button held down with the space bar
    // while the mouse is elsewhere still shows the normal icon.
    if (!isEnabled())
        icon = &m_disableIcon;
    else if (m_hover)
        icon = isDown() ? &m_pressedIcon : &m_hoverIcon;
    icon->paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

#include "moc_CloseButton.cpp"
