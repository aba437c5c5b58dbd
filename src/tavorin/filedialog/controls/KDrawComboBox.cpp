#include "KDrawComboBox.h"

#include "ColorRef.h"
#include "DrawControl.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KDrawComboBox";
constexpr QRgb kField = fromColorRef(0xFFFFFF);
constexpr QRgb kDisabledField = fromColorRef(0xF9F9F9);
constexpr int kFrameRadius = 2;
/// A field lower than this keeps the box's own height.
constexpr int kFieldMargin = 6;
/// The text starts this far inside the frame.
constexpr int kEditInset = 4;

} // namespace

KDrawComboBox::KDrawComboBox(QWidget *parent)
    : DrawCombo(parent)
{
    setEditable(true);
    lineEdit()->setFrame(false);
    lineEdit()->installEventFilter(this);
    keepFieldColours();
}

KDrawComboBox::~KDrawComboBox() = default;

bool KDrawComboBox::attach(QWidget *host, int itemHeight, bool smallFont)
{
    if (m_created || !host)
        return false;
    m_host = host;
    setFont(controlFont(kContext, smallFont, KLiteStyle::dpiScaled(1.0)));
    setParent(host);
    host->installEventFilter(this);
    const int height = itemHeight - kFieldMargin >= 1 ? itemHeight : sizeHint().height();
    setGeometry(0, 0, host->width(), height);
    setVisible(host->isEnabled());
    m_created = true;
    return true;
}

void KDrawComboBox::move(const QRect &rect)
{
    if (!m_host)
        return;
    m_host->setGeometry(rect);
    if (m_host->isEnabled())
        update();
    else
        m_host->repaint();
}

QRect KDrawComboBox::buttonRect() const
{
    // The button inside the frame, grown by one pixel on every side.
    const int width = scaledLength(kDropButtonWidth, KLiteStyle::dpiScaled(1.0));
    return QRect(this->width() - 1 - width, 1, width, height() - 2).adjusted(-1, -1, 1, 1);
}

void KDrawComboBox::keepFieldColours()
{
    // The field has colours of its own: under a dark palette the edit would be a dark patch in the white box.
    QPalette palette = lineEdit()->palette();
    if (palette.color(QPalette::Base) == QColor(kField) && palette.color(QPalette::Text) == QColor(textColor()))
        return;
    palette.setColor(QPalette::Base, QColor(kField));
    palette.setColor(QPalette::Text, QColor(textColor()));
    lineEdit()->setPalette(palette);
}

void KDrawComboBox::resizeEvent(QResizeEvent *event)
{
    DrawCombo::resizeEvent(event);
    // The text runs inside the frame up to the drop button.
    lineEdit()->setGeometry(QRect(QPoint(kEditInset, 1), QPoint(buttonRect().left() - 1, height() - 2)));
}

void KDrawComboBox::paintPicture(QPainter &painter, QRgb background, bool rounded) const
{
    const QRect area(QPoint(), size());
    painter.fillRect(area, QColor(background));
    drawArrow(painter, buttonRect());
    const bool focused = hasFocus() || lineEdit()->hasFocus();
    if (rounded) {
        frameRoundRect(painter, area, kFrameRadius, frameColor(focused));
    } else {
        painter.setPen(QColor(frameColor(focused)));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void KDrawComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter, kField, true);
}

bool KDrawComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(m_host);
            paintPicture(painter, kDisabledField, false);
            return true;
        }
        case QEvent::EnabledChange:
            setVisible(m_host->isEnabled());
            m_host->update();
            break;
        case QEvent::Resize:
            resize(m_host->width(), height());
            break;
        default:
            break;
        }
    } else if (watched == lineEdit()) {
        // Over the text the mouse is off the drop button but still over the box.
        if (event->type() == QEvent::MouseMove && dropState() != DropDown)
            setStates(DropNormal, FrameHover);
        else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        // A new parent or application palette gives the edit the inherited colours again.
        else if (event->type() == QEvent::PaletteChange)
            keepFieldColours();
    }
    return DrawCombo::eventFilter(watched, event);
}
