/*
 * Paints a push button by hand instead of through the style. The option's state picks the look,
 * with checked before hovered and hovered before rest, and the icon goes on top last. Grounds come
 * from the colour map that the constructor fills, text colours from constants.
 */
#include "KRoundFlatButton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

// The look is the button's own, whatever the skin. Every ground is clear by default, so a checked button shows
// only its white text; its owner gives it a ground to stand on.
const QColor kClear(255, 255, 255, 0);
const QColor kCheckedText(255, 255, 255);
const QColor kHoverText(57, 108, 191);
const QColor kRestText(0x42, 0x42, 0x42);

} // namespace

KRoundFlatButton::KRoundFlatButton(QWidget *parent)
    : QPushButton(parent)
    , m_stateColors{{Normal, kClear}, {Hover, kClear}, {Pressed, kClear}, {Checked, kClear}}
{
    // Has Qt repaint on entering and leaving, which the hovered look depends on.
    setAttribute(Qt::WA_Hover);
}

// QAbstractButton calls this on a click to toggle a checkable button. With an empty body the click
// still sends its signals.
void KRoundFlatButton::nextCheckState() { }

void KRoundFlatButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);

    // The ground is drawn without a pen, so it has no outline, and the text pen is set only after
    // it.
    const auto drawBackgroundAndText = [&](const QColor &background, const QColor &text) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(rect(), m_xRadius, m_yRadius, Qt::AbsoluteSize);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, option.text);
    };

    // Checked and hovered buttons keep the active icon; only the resting look changes it to the
    // normal one.
    QIcon::Mode iconMode = QIcon::Active;
    if (option.state & QStyle::State_On) {
        drawBackgroundAndText(m_stateColors.value(Checked), kCheckedText);
    } else if (option.state & QStyle::State_MouseOver) {
        drawBackgroundAndText(m_stateColors.value(Hover), kHoverText);
    } else {
        painter.setPen(kRestText);
        painter.drawText(rect(), Qt::AlignCenter, option.text);
        iconMode = QIcon::Normal;
    }

    if (!option.icon.isNull()) {
        QRect iconRect(QPoint(), option.iconSize);
        iconRect.moveCenter(rect().center());
        option.icon.paint(&painter, iconRect, Qt::AlignCenter, iconMode, QIcon::On);
    }
}

#include "moc_KRoundFlatButton.cpp"
