/*
 * Paints a banner from image strips and lets its picture fade away after the banner is hidden. The
 * setters defined here store state and ask for a repaint, and paint() derives the whole picture
 * from that state, for the widget and for the still image of the fade alike. hide() renders this
 * image into a sibling widget, and a timer dims that until fadedOut() is emitted. The editor is
 * deleted just before the signal, so code that runs later has to allow for a null editor.
 */
#include "KGradientCtrl.h"

#include <tavorin/filedialog/controls/DrawControl.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

using namespace tavorin::filedialog;

namespace {

// Design pixels, scaled in the scaled mode.
constexpr int kCloseRightInset = 16;
constexpr int kIconLeft = 30;
// Taken as it is in the unscaled mode; the scaled mode centres the icon vertically instead.
constexpr int kIconTopUnscaled = 15;
constexpr int kTextGap = 8;
constexpr int kPressedTextDrop = 2;
constexpr int kCloseFrames = 2;

// The longest text the banner keeps.
constexpr int kMaxTextLength = 259;
// The fading text: white at half strength.
constexpr int kFadeTextAlpha = 128;

// The fade: ten ticks of 50 ms; the first nine lay the picture down 25 steps of opacity fainter each.
constexpr int kFadeIntervalMs = 50;
constexpr int kFadeTicks = 10;
constexpr int kFullAlpha = 255;
constexpr int kFadeAlphaStep = 25;

} // namespace

/// The banner's picture where the banner was, while it fades; it takes neither the pointer nor the focus.
class KGradientCtrl::FadeWindow : public QWidget
{
public:
    FadeWindow(const QImage &picture, QWidget *parent)
        : QWidget(parent)
        , m_picture(picture)
        , m_effect(new QGraphicsOpacityEffect(this))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // The widget takes ownership of the effect, so m_effect stays valid as long as the window
        // does.
        setGraphicsEffect(m_effect);
    }

    // Maps 0 to 255 onto the effect's range of 0 to 1: 255 is opaque, 30 is about 0.12.
    void setAlpha(int alpha) { m_effect->setOpacity(alpha / double(kFullAlpha)); }
    [[nodiscard]] double opacity() const { return m_effect->opacity(); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(rect(), m_picture); }

private:
    QImage m_picture;
    QGraphicsOpacityEffect *m_effect;
};

KGradientCtrl::KGradientCtrl(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QLineEdit(this))
{
    // Qt then clears nothing before a paint, so paint() has to cover every pixel; its first fill
    // does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_editor->setMaxLength(kMaxTextLength);
    // Without an explicit hide() the child would appear together with the banner.
    m_editor->hide();
}

// m_fade is a QPointer: when the parent has deleted the picture first, it is null and the delete
// does nothing. The fade's timer is a child of the picture and goes with it.
KGradientCtrl::~KGradientCtrl()
{
    // A banner deleted while it fades takes its picture along, which would otherwise stay over the dialog.
    delete m_fade;
}

// Loads into locals first, so a failure leaves the earlier strips in use. The frame count is a
// divisor in paint(), hence at least 1.
bool KGradientCtrl::setImages(const QString &background, const QString &close, const QString &icon, int frameCount)
{
    const QImage backgroundStrip = loadControlImage(background);
    const QImage closeStrip = loadControlImage(close);
    const QImage iconStrip = loadControlImage(icon);
    if (backgroundStrip.isNull() || closeStrip.isNull() || iconStrip.isNull() || frameCount < 1)
        return false;
    m_backgroundStrip = backgroundStrip;
    m_closeStrip = closeStrip;
    m_iconStrip = iconStrip;
    m_frameCount = frameCount;
    update();
    return true;
}

void KGradientCtrl::setScale(bool scaled, double scale)
{
    m_scaled = scaled;
    m_scale = scale;
    update();
}

void KGradientCtrl::setText(const QString &text)
{
    m_text = text.left(kMaxTextLength);
    // The text is the user's and may hold markup: the tip shows it as it stands, on one line.
    setToolTip(plainToolTip(m_text));
    update();
}

void KGradientCtrl::setState(State state)
{
    m_state = state;
    update();
}

void KGradientCtrl::setHeld(bool held)
{
    m_held = held;
    update();
}

void KGradientCtrl::setCloseHover(bool hover)
{
    m_closeHover = hover;
    update();
}

void KGradientCtrl::setCloseShown(bool shown)
{
    m_closeShown = shown;
    update();
}

int KGradientCtrl::scaled(double length) const
{
    return scaledLength(length, scale());
}

// Held wins over the state, and the result is cut to the last frame: held with two frames gives
// min(2, 1) = 1, the hover frame.
int KGradientCtrl::effectiveState() const
{
    return qMin(m_held ? int(Pressed) : int(m_state), m_frameCount - 1);
}

// The strip holds two frames side by side, so the button is half as wide. With a strip of 32 x 16
// design pixels, scale 1 and a banner of 400 x 48, the button is 16 x 16 at (368, 16).
QRect KGradientCtrl::closeButtonRect() const
{
    const QSize strip = designSize(m_closeStrip);
    const QSize size(scaled(strip.width() / kCloseFrames), scaled(strip.height()));
    const int right = width() - scaled(kCloseRightInset);
    return {QPoint(right - size.width(), (height() - size.height()) / 2), size};
}

void KGradientCtrl::paint(QPainter &painter, bool fading) const
{
    const QRect client = rect();
    const int state = effectiveState();
    painter.fillRect(client, QColor(m_backgroundColor));
    drawStripFrame(painter, client, m_backgroundStrip, m_frameCount, state);

    // The top continues the dialog's gradient, where the banner lies within its height.
    if (!m_backdrop.isNull() && parentWidget()) {
        const QPoint at = mapTo(parentWidget(), QPoint());
        const QSize backdrop = designSize(m_backdrop);
        const int bottom = scaled(backdrop.height());
        if (at.y() < bottom) {
            // A backdrop that ends at 100 and a banner 48 high at y = 80 give min(48, 20) = 20
            // rows; below them the strip stays visible.
            const int rows = qMin(client.height(), bottom - at.y());
            // From the parent's design pixels to the image's own.
            const double toImage = m_backdrop.width() / (backdrop.width() * scale());
            // An image 2000 pixels wide with a design width of 1000 gives a factor of 2 at scale
            // 1: a banner at x = 10 reads from x = 20.
            const QRectF source(at.x() * toImage, at.y() * toImage, client.width() * toImage, rows * toImage);
            painter.drawImage(QRectF(0, 0, client.width(), rows), m_backdrop, source);
        }
    }

    const QSize iconSize = designSize(m_iconStrip);
    // Divided as a double, so that a fraction of a pixel reaches scaled() instead of being cut off
    // before it.
    const QSize icon(scaled(iconSize.width() / double(m_frameCount)), scaled(iconSize.height()));
    const int iconTop = m_scaled ? (client.height() - icon.height()) / 2 : kIconTopUnscaled;
    const QRect iconRect(QPoint(scaled(kIconLeft), iconTop), icon);
    drawStripFrame(painter, iconRect, m_iconStrip, m_frameCount, state);

    const QRect close = closeButtonRect();
    // The text stops before the close button even while that is not drawn, so it is not elided
    // anew when the pointer enters.
    QRect textRect(QPoint(iconRect.right() + 1 + scaled(kTextGap), 0), QPoint(close.left() - 1, client.bottom()));
    if (state == Pressed)
        textRect.translate(0, scaled(kPressedTextDrop));
    QColor textColor = state != Normal ? QColor(Qt::white) : QColor(m_textColor);
    if (fading)
        textColor = QColor(255, 255, 255, kFadeTextAlpha);
    painter.setFont(m_font);
    painter.setPen(textColor);
    const QString shown = QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);

    // Either flag draws the button in its hover frame, even in the normal state; hover or pressed
    // alone draws the plain frame.
    const bool closeHovered = m_closeHover || m_closeShown;
    if (state == Hover || state == Pressed || closeHovered)
        drawStripFrame(painter, close, m_closeStrip, kCloseFrames, closeHovered ? 1 : 0);
}

void KGradientCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, false);
}

// repaint() paints before it returns, where update() would wait for the event loop.
bool KGradientCtrl::redraw()
{
    if (!isVisible())
        return false;
    repaint();
    return true;
}

bool KGradientCtrl::commitEdit(QWidget *focusTaker)
{
    if (!m_editor || !m_editor->isVisible() || focusTaker == m_editor)
        return false;
    const QString edited = m_editor->text().left(kMaxTextLength);
    m_editor->hide();
    if (edited.isEmpty())
        return true;
    // The text is set before the signal, so a slot that reads text() gets the edited one.
    setText(edited);
    redraw();
    Q_EMIT customControlsChanged();
    return true;
}

// QWidget::hide() is not virtual: a call through a QWidget pointer hides the banner without the
// fade.
void KGradientCtrl::hide()
{
    fadeOut();
    QWidget::hide();
}

bool KGradientCtrl::fadeOut()
{
    // A second hide() during a fade starts no other one, and without a parent there is nowhere to
    // put the picture. No fade means no fadedOut().
    if (m_fade || !parentWidget())
        return false;
    // Sized in device pixels, with the ratio set so that paint() can go on using the widget's
    // coordinates: 400 x 48 at ratio 2 becomes 800 x 96.
    QImage picture(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        paint(painter, true);
    }
    QWidget *focused = QApplication::focusWidget();
    m_fade = new FadeWindow(picture, parentWidget());
    m_fade->setGeometry(geometry());
    m_fade->setAlpha(kFullAlpha);
    m_fade->show();
    m_fade->raise();
    if (focused)
        focused->setFocus();

    // As a child of the picture the timer dies with it; as the connection's context the banner
    // ends the ticks when it is destroyed.
    auto *timer = new QTimer(m_fade);
    timer->setInterval(kFadeIntervalMs);
    connect(timer, &QTimer::timeout, this, [this, timer, ticksLeft = kFadeTicks, alpha = kFullAlpha]() mutable {
        // Nine ticks take the alpha from 255 to 255 - 9 * 25 = 30; the tenth ends the fade.
        if (--ticksLeft > 0) {
            alpha -= kFadeAlphaStep;
            m_fade->setAlpha(alpha);
            return;
        }
        // The picture is deleted later because it owns the timer whose slot is running; the stop
        // keeps another tick from coming before that.
        timer->stop();
        m_fade->deleteLater();
        delete m_editor;
        // commitEdit() tests for null, so the pointer must not outlive the editor.
        m_editor = nullptr;
        Q_EMIT fadedOut(this);
    });
    timer->start();
    return true;
}

#include "moc_KGradientCtrl.cpp"
